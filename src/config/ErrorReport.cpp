/*
 * Builds the standard failure report and shows it through the presenter. BuildErrorReport
 * assembles the text, and ReportError passes both of its parts to the presenter.
 * ReportCurrentException rethrows the exception in flight to sort it by type: a DravikError keeps
 * its own number, and anything else is reported as Unexpected.
 */
#include "config/ErrorReport.h"

namespace dravik {

namespace {
constexpr const char* CrLf = "\r\n";
}

ErrorReportText BuildErrorReport(std::string_view context, int number,
                                 std::string_view description) {
    std::string report;
    // Every line ends in CR LF. The clipboard part stops after the blank line that follows the
    // support address.
    report += "Error # " + std::to_string(number) + CrLf;
    report += std::string(description) + CrLf;
    report += std::string("This error occurred in ") + ProductName + " Version " +
              std::to_string(DRAVIK_VERSION_MAJOR) + "." + std::to_string(DRAVIK_VERSION_MINOR) +
              "." + std::to_string(DRAVIK_VERSION_PATCH) + CrLf;
    report += "Module " + std::string(context) + "." + CrLf;
    report += CrLf;
    report += std::string("Please inform the author of this error at...") + CrLf;
    report += std::string("Email: ") + SupportAddress + CrLf;
    report += CrLf;

    ErrorReportText text;
    text.ClipboardPart = report;
    // The shown text is the clipboard part plus a closing note, so pasting the clipboard gives the
    // report without the note.
    text.ShownText = report +
                     "This message has been copied to your clipboard for your convenience." + CrLf +
                     "You simply need to create a new email message and click Paste in the body "
                     "the of the message." +
                     CrLf + CrLf + "Thank You. Your time is very much appreciated.";
    return text;
}

void ReportError(Presenter& presenter, std::string_view context, int number,
                 std::string_view description) {
    const ErrorReportText text = BuildErrorReport(context, number, description);
    presenter.ShowErrorReport(text.ClipboardPart, text.ShownText);
}

void ReportCurrentException(Presenter& presenter, std::string_view context) noexcept {
    try {
        try {
            // Rethrowing the active exception lets the handlers below sort it by type. With no
            // exception being handled, a bare throw calls std::terminate, which is why callers
            // must be inside a catch block.
            throw;
        } catch (const DravikError& error) {
            ReportError(presenter, context, error.Number(), error.what());
        } catch (const std::exception& error) {
            ReportError(presenter, context, static_cast<int>(ErrorNumber::Unexpected),
                        error.what());
        } catch (...) {
            ReportError(presenter, context, static_cast<int>(ErrorNumber::Unexpected),
                        "Unknown failure");
        }
    } catch (...) {
        // The reporter is the last line: a failure while showing a report is dropped.
    }
}

}  // namespace dravik
