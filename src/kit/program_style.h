// The program's style: the desktop's own (or the one chosen with -style), with two
// differences that only the time to start sees.
//
// A menu bar, when it is made, asks the style for the icon of its button for the menus
// that do not fit. Reading that image makes Qt load every image plugin it has, to ask
// each whether it reads the file: about 3% of start-up, before the first frame, for a
// button that shows only in a window too narrow for its menus. This style hands out that
// icon unread; it is read from the desktop's style the first time it is drawn or sized.
//
// The frame of a tab widget is drawn in bands of rows, pixel for pixel as the desktop's
// style draws it: the one-pixel lines down its sides, each as tall as the window, made
// Qt's raster engine start its painting threads for the first frame and wake them for
// every part of every line (about 7% of start-up).
#pragma once

class QStyle;

namespace kit {

// Sets the program's style on the application. Call it once the QApplication exists and
// before the first widget is made.
void UseProgramStyle();

}  // namespace kit
