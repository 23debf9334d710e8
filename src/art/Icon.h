#pragma once
#include "platform/core/ArtId.h"

namespace parkade {

// The UI's small pictures, drawn from shapes (Icons.cpp) beside or instead of a widget's text.
enum class Icon {
    None,  // must stay 0: a widget's icon by default
    Pause,
    Settings,
    Lock,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Cash,
    Video,
    Check,
    Home,
    Retry,
    Close,
    Pedal
};

template <>
struct ArtEnum<Icon> {
    using Tag = IconTag;
};

}  // namespace parkade
