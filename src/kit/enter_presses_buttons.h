// Enter and Return press the focused button of a window, as Space does: a keyboard user
// presses whatever has the focus with the key at hand. One filter for the whole window, so
// every button, option button and the ones added later behave alike; fields, grids and
// dialogs keep their own Enter.
#pragma once

class QWidget;

namespace kit {

// Lives as long as `window`.
void PressFocusedButtonsWithEnter(QWidget& window);

}  // namespace kit
