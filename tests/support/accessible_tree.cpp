/*
 * Walks Qt's accessibility tree downwards, either one level from the application's interface to
 * find the child standing for an object, or depth first from a given interface to gather a line of
 * role and name for what is heard.
 */
#include "support/accessible_tree.h"

#include <QApplication>
#include <QMetaEnum>

namespace testing_support {

QAccessibleInterface* ProgramInTree() { return QAccessible::queryAccessibleInterface(qApp); }

QAccessibleInterface* TopLevelInTree(QObject* object) {
  QAccessibleInterface* program = ProgramInTree();
  for (int i = 0; i < program->childCount(); ++i) {
    QAccessibleInterface* child = program->child(i);
    if (child && child->object() == object) return child;
  }
  return nullptr;
}

namespace {

QString RoleName(QAccessible::Role role) {
  return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

void AddHeard(QAccessibleInterface* iface, std::vector<std::string>& heard) {
  // Returning here drops the whole subtree, so children of an invisible interface are not heard
  // even if their own state is visible.
  if (iface->state().invisible) return;
  const QString name = iface->text(QAccessible::Name);
  const QAccessible::Role role = iface->role();
  const bool plain = role == QAccessible::Client || role == QAccessible::Pane || role == QAccessible::Grouping ||
                     role == QAccessible::Border;
  // A nameless container adds no line, but its children are still walked below.
  if (!(plain && name.isEmpty())) heard.push_back((RoleName(role) + QStringLiteral(": ") + name).toStdString());
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* child = iface->child(i)) AddHeard(child, heard);
}

}  // namespace

std::vector<std::string> Heard(QAccessibleInterface* iface) {
  std::vector<std::string> heard;
  AddHeard(iface, heard);
  return heard;
}

}  // namespace testing_support
