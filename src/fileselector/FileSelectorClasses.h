#pragma once

namespace parkade {

class Registry;

// What buttons, delayed calls and scenarios may reach of the file selector and its demo.
void registerFileSelectorClasses(Registry& registry);

}  // namespace parkade
