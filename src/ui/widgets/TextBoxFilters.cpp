/*
 * Attaches the plain key rules from config/InputFilters to Qt line edits and adds small focus and
 * list helpers. Each key filter reduces a key press to one typed character, captures the box's
 * text and selection, asks its rule for a verdict and lets Apply swallow, replace or pass the key.
 * Every filter is created parented to its widget, so Qt deletes it with that widget. Install must
 * be called once per box to take effect.
 */
#include "ui/widgets/TextBoxFilters.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <vector>

#include "config/InputFilters.h"

namespace dravik {

namespace {

// With no selection, SelStart is the caret position and SelLength is 0, so the rule sees an
// insertion point.
TextBoxState StateOf(const QLineEdit* box) {
    TextBoxState state;
    state.Text = box->text().toStdString();
    if (box->hasSelectedText()) {
        state.SelStart = box->selectionStart();
        state.SelLength = static_cast<int>(box->selectedText().size());
    } else {
        state.SelStart = box->cursorPosition();
        state.SelLength = 0;
    }
    return state;
}

// The typed character of a key press, or nothing for keys that do not type (arrows, Enter,
// Tab, Esc) and for shortcuts: those keep their usual meaning in the box and the dialog.
std::optional<int> TypedCharacter(const QKeyEvent* key) {
    // Ctrl and Alt combinations return nothing, so shortcuts such as Ctrl+V reach the box
    // untouched.
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return std::nullopt;
    // Only the first code point counts. Codes below 32 and DEL (127) are control keys, e.g.
    // Backspace's text "\b" (8), so they pass through.
    const QList<uint> codes = text.toUcs4();
    if (codes.isEmpty() || codes.front() < 32 || codes.front() == 127)
        return std::nullopt;
    return static_cast<int>(codes.front());
}

// Lets a filter's verdict take effect: refused keys are swallowed, changed ones typed instead.
bool Apply(QLineEdit* box, int typed, int result) {
    // Returning false lets the box type the key itself. A verdict of 0 swallows it. Any other code
    // is inserted in its place; insert replaces a selection the same way typing would.
    if (result == typed)
        return false;
    if (result != 0) {
        const char32_t code = static_cast<char32_t>(result);
        box->insert(QString::fromUcs4(&code, 1));
    }
    return true;
}

class DownArrowOpens : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Alt+Down is left to the combo box's own handling; plain Down opens the popup and is
        // consumed.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
            !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
            if (auto* list = qobject_cast<QComboBox*>(watched)) {
                list->showPopup();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// The symbol is held by pointer, not copied, and is read on each key press, so later changes to it
// take effect.
NumericKeyFilterQt::NumericKeyFilterQt(QLineEdit* box, const std::string* decimalSymbol,
                                       bool decimalsAllowed, std::optional<int> maxDecimals)
    : QObject(box),
      decimalSymbol_(decimalSymbol),
      decimalsAllowed_(decimalsAllowed),
      maxDecimals_(maxDecimals) {}

NumericKeyFilterQt* NumericKeyFilterQt::Install(QLineEdit* box, const std::string* decimalSymbol,
                                                bool decimalsAllowed,
                                                std::optional<int> maxDecimals) {
    auto* filter = new NumericKeyFilterQt(box, decimalSymbol, decimalsAllowed, maxDecimals);
    box->installEventFilter(filter);
    return filter;
}

bool NumericKeyFilterQt::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        if (const auto typed = TypedCharacter(static_cast<QKeyEvent*>(event))) {
            // A null symbol pointer falls back to ".".
            const std::string symbol = decimalSymbol_ ? *decimalSymbol_ : std::string(".");
            const int result =
                NumericKeyFilter(*typed, StateOf(box), decimalsAllowed_, maxDecimals_, symbol);
            return Apply(box, *typed, result);
        }
    }
    return QObject::eventFilter(watched, event);
}

NameKeyFilterQt::NameKeyFilterQt(QLineEdit* box) : QObject(box) {}

NameKeyFilterQt* NameKeyFilterQt::Install(QLineEdit* box) {
    auto* filter = new NameKeyFilterQt(box);
    box->installEventFilter(filter);
    return filter;
}

bool NameKeyFilterQt::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        if (const auto typed = TypedCharacter(static_cast<QKeyEvent*>(event)))
            return Apply(box, *typed, NameKeyFilter(StateOf(box), *typed));
    }
    return QObject::eventFilter(watched, event);
}

SelectAllOnFocus::SelectAllOnFocus(QLineEdit* box) : QObject(box) {}

SelectAllOnFocus* SelectAllOnFocus::Install(QLineEdit* box) {
    auto* filter = new SelectAllOnFocus(box);
    box->installEventFilter(filter);
    return filter;
}

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // A mouse click places the caret after the focus arrives; select once it has.
            QTimer::singleShot(0, box, [box] {
                if (box->isEnabled() && !box->text().isEmpty())
                    box->selectAll();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void SelectListItem(QComboBox* list, const QString& text) {
    // The item texts are copied into plain strings so the plain matching rule picks the index.
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        entries.push_back(list->itemText(i).toStdString());
    list->setCurrentIndex(dravik::SelectListItem(entries, text.toStdString()));
}

void OpenListOnDownArrow(QComboBox* list) {
    // Each call adds another filter parented to the list, so call it once per combo box.
    list->installEventFilter(new DownArrowOpens(list));
}

}  // namespace dravik
