/*
 * Passes its five style fields to FileSelector's static setters at start; changing a field
 * afterwards installs nothing by itself.
 */
#include "fileselector/FileSelectorStyles.h"

#include "fileselector/FileSelector.h"

namespace parkade {

void FileSelectorStyles::onStart() {
    FileSelector::windowStyle(windowStyle);
    FileSelector::buttonStyle(buttonStyle);
    FileSelector::titleStyle(titleStyle);
    FileSelector::labelStyle(labelStyle);
    FileSelector::textFieldStyle(textFieldStyle);
}

}  // namespace parkade
