#pragma once

#include <QString>
#include <string>

#include "ports/Presenter.h"

class QWidget;

namespace dravik {

// A text of the game as a message box shows it: line breaks of the data files made plain.
QString BoxText(const std::string& text);

// A message box with an OK button.
void ShowMessageBox(QWidget* parent, const std::string& title, const std::string& text,
                    BoxIcon icon);

// A Yes/No question with the question icon; true for Yes.
bool AskQuestion(QWidget* parent, const std::string& title, const std::string& text,
                 bool yesByDefault = true);

}  // namespace dravik
