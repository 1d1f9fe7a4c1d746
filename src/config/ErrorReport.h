#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "config/DravikError.h"
#include "ports/Presenter.h"

namespace dravik {

inline constexpr const char* ProductName = "Dravik";
inline constexpr const char* SupportAddress = "support@dravik.example";

// The report as its two parts: what goes on the clipboard, and the whole text shown.
struct ErrorReportText {
    std::string ClipboardPart;
    std::string ShownText;
};

ErrorReportText BuildErrorReport(std::string_view context, int number,
                                 std::string_view description);

// Shows the standard report for a failure caught at `context` ("frmMain.NewHand").
void ReportError(Presenter& presenter, std::string_view context, int number,
                 std::string_view description);

// Reports the exception currently being handled; call only from inside a catch block.
void ReportCurrentException(Presenter& presenter, std::string_view context) noexcept;

// The error boundary of a procedure: runs `body`, and when it fails reports the failure
// under `context`. Returns true when the body ran to its end.
template <class Body>
bool Trap(Presenter& presenter, std::string_view context, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        ReportCurrentException(presenter, context);
        return false;
    }
}

// The same for a procedure with a result: `fallback` is returned after a reported failure.
template <class Result, class Body>
Result TrapOr(Presenter& presenter, std::string_view context, Result fallback,
              Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        ReportCurrentException(presenter, context);
        return fallback;
    }
}

}  // namespace dravik
