#pragma once
// TLanguageForm: the language window, "LanguageForm" (968 x 661): two
// lists of sample texts, "Menu" and "Mensajes", under the heading
// "IDIOMAS". It has no behaviour; the developer tab's button shows it.

#include <QDialog>

namespace lumira {

class TLanguageForm final : public QDialog {
public:
  explicit TLanguageForm(QWidget* parent = nullptr);
};

}  // namespace lumira
