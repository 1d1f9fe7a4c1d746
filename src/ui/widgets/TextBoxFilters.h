#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;

namespace dravik {

// The dialogs' input helpers on real text boxes: each installs itself as an event filter on
// the box it serves and lives as the box's child.

// Numbers only: a sign at the start, the locale's decimal symbol when decimals are allowed.
class NumericKeyFilterQt : public QObject {
    Q_OBJECT
  public:
    // `decimalSymbol` is read at each key, so it may change with the locale.
    static NumericKeyFilterQt* Install(QLineEdit* box, const std::string* decimalSymbol,
                                       bool decimalsAllowed = false,
                                       std::optional<int> maxDecimals = std::nullopt);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    NumericKeyFilterQt(QLineEdit* box, const std::string* decimalSymbol, bool decimalsAllowed,
                       std::optional<int> maxDecimals);
    const std::string* decimalSymbol_;
    bool decimalsAllowed_;
    std::optional<int> maxDecimals_;
};

// Names: every word starts with a capital letter, and no name starts with a space.
class NameKeyFilterQt : public QObject {
    Q_OBJECT
  public:
    static NameKeyFilterQt* Install(QLineEdit* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit NameKeyFilterQt(QLineEdit* box);
};

// The whole text is selected when the box gets the focus, so typing replaces it.
class SelectAllOnFocus : public QObject {
    Q_OBJECT
  public:
    static SelectAllOnFocus* Install(QLineEdit* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit SelectAllOnFocus(QLineEdit* box);
};

// Selects the first entry equal to the text, letter case ignored; none when no entry is.
void SelectListItem(QComboBox* list, const QString& text);

// The Down-arrow key opens the drop-down of a list that takes no typing.
void OpenListOnDownArrow(QComboBox* list);

}  // namespace dravik
