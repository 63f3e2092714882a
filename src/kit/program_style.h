// The program's style: the desktop's own (or the one chosen with -style), with one
// difference that only start-up sees.
//
// A menu bar, when it is made, asks the style for the icon of its button for the menus
// that do not fit. Reading that image makes Qt load every image plugin it has, to ask
// each whether it reads the file: about 3% of start-up, before the first frame, for a
// button that shows only in a window too narrow for its menus. This style hands out that
// icon unread; it is read from the desktop's style the first time it is drawn or sized.
#pragma once

class QStyle;

namespace kit {

// Sets the program's style on the application. Call it once the QApplication exists and
// before the first widget is made.
void UseProgramStyle();

}  // namespace kit
