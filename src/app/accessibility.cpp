// SPDX-License-Identifier: MIT
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "app/controls.h"
#include "app/result_image.h"

namespace tovek::app {
namespace {

// Set on the main window by the window itself, so that this file needs
// nothing of the window's class.
constexpr char kWindowRole[] = "tovek_window_role";

QAccessibleInterface* RoleOf(const QString& /*class_name*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && widget->property(kWindowRole).toBool()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (auto* strip = dynamic_cast<TImage*>(object)) {
    return new QAccessibleWidget(strip, QAccessible::StaticText);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(RoleOf); }

void PresentAsWindow(QWidget* window) { window->setProperty(kWindowRole, true); }

void NameAfterLabels(TEdit* edit, const TLabel* label, const TLabel* unit) {
  QString name = label->text();
  if (unit != nullptr) name += QLatin1Char(' ') + unit->text();
  edit->setAccessibleName(name);
}

void AnnounceSentence(TImage* strip, const QString& sentence) {
  strip->setAccessibleName(sentence);
}

}  // namespace tovek::app
