/*
 * Builds a static language window: a bold heading at twice the default point size over two
 * captioned lists, one of menu names and one of messages, with nothing connected to them.
 */
#include "dialogs/language_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace lumira {

TLanguageForm::TLanguageForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LanguageForm"));
  setWindowTitle(QStringLiteral("LanguageForm"));
  resize(968, 661);
  auto* grid = new QGridLayout(this);
  auto* heading = new QLabel(QStringLiteral("IDIOMAS"), this);
  QFont font = heading->font();
  font.setPointSize(font.pointSize() * 2);
  font.setBold(true);
  heading->setFont(font);
  grid->addWidget(heading, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Menu"), this), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Mensajes"), this), 1, 1);
  auto* menus = new QListWidget(this);
  menus->setObjectName("MenuList");
  // The items are fixed; nothing adds to, edits or reads either list.
  menus->addItems({QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"), QStringLiteral("Help")});
  auto* messages = new QListWidget(this);
  messages->setObjectName("MessageList");
  messages->addItems({QStringLiteral("Do you want to Save the current project?"), QStringLiteral("File not found : ")});
  grid->addWidget(menus, 2, 0);
  grid->addWidget(messages, 2, 1);
}

}  // namespace lumira
