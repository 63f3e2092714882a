// How the keyboard presses the buttons of a window, in one place for every button and
// option button, the ones added later too:
//
// - Enter and Return press the focused button, as Space does: a keyboard user presses
//   whatever has the focus with the key at hand. Fields, grids and dialogs keep their own
//   Enter.
// - An access key (Alt+letter) presses its button as a click does: the button takes the
//   focus first, so the field being left runs its lost-focus handler (a refusal keeps the
//   focus there and the button does nothing), and then the button acts, at once.
#pragma once

class QWidget;

namespace kit {

// Lives as long as `window`.
void PressButtonsFromTheKeyboard(QWidget& window);

}  // namespace kit
