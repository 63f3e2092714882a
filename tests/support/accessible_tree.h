// Reading the accessibility tree as a screen reader walks it: from the program at the top
// down through the children each interface lists.
#pragma once

#include <QAccessible>
#include <string>
#include <vector>

namespace testing_support {

// The program's own interface, the top of the tree.
QAccessibleInterface* ProgramInTree();

// The child of the program (a window or an open popup) that stands for `object`, found by
// walking the program's children; nullptr when it is not among them.
QAccessibleInterface* TopLevelInTree(QObject* object);

// What a screen reader hears of `iface` and everything below it, one "role: name" a line,
// in the tree's order, leaving out what is invisible or nameless and plain (panels).
std::vector<std::string> Heard(QAccessibleInterface* iface);

}  // namespace testing_support
