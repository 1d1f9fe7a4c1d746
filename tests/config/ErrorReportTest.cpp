/*
 * Checks the error report text and the Trap helpers. BuildErrorReport yields the clipboard part,
 * which ends at the blank line after the support address, and the shown text, which is that part
 * followed by the thanks. Trap and TrapOr run a callable, report any exception to the presenter
 * under the given context, and then return false or the fallback.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "config/ErrorReport.h"
#include "support/FakePorts.h"

namespace dravik::test {
namespace {

TEST(ErrorReport, ClipboardHoldsTheReportUpToTheBlankLineAfterTheAddress) {
    const ErrorReportText text =
        BuildErrorReport("theGame.LoadRulesAndOptions", 1001, "Bad number");
    const std::string expected = std::string("Error # 1001\r\nBad number\r\n") +
                                 "This error occurred in Dravik Version 4.0.0\r\n" +
                                 "Module theGame.LoadRulesAndOptions.\r\n\r\n" +
                                 "Please inform the author of this error at...\r\n" +
                                 "Email: " + SupportAddress + "\r\n\r\n";
    EXPECT_EQ(text.ClipboardPart, expected);
    EXPECT_EQ(text.ShownText,
              expected +
                  "This message has been copied to your clipboard for your convenience.\r\n"
                  "You simply need to create a new email message and click Paste in the body the "
                  "of the message.\r\n\r\nThank You. Your time is very much appreciated.");
}

TEST(ErrorReport, TrapReportsEveryKindOfFailureUnderItsContext) {
    TestGame t;
    // A callable that does not throw reports nothing and gives true.
    const bool ran = Trap(t.presenter, "cDeck.Deal", [] {});
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Trap(t.presenter, "cDeck.Deal",
                      [] { throw DravikError(ErrorNumber::BadIndex, "No such card"); }));
    // A standard exception is reported with number 1000, while a DravikError keeps its own number,
    // 1004 for BadIndex.
    EXPECT_FALSE(Trap(t.presenter, "frmMain.NewHand", [] { throw std::out_of_range("vector"); }));
    // Even a thrown int is caught and reported, and TrapOr then returns the fallback.
    EXPECT_EQ(TrapOr(t.presenter, "frmMain.ValidateHand", false, []() -> bool { throw 42; }),
              false);

    ASSERT_EQ(t.presenter.Errors.size(), 3u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "cDeck.Deal");
    EXPECT_EQ(t.presenter.Errors[0].Number, 1004);
    EXPECT_EQ(t.presenter.Errors[0].Description, "No such card");
    EXPECT_EQ(t.presenter.Errors[1].Context, "frmMain.NewHand");
    EXPECT_EQ(t.presenter.Errors[1].Number, 1000);
    EXPECT_EQ(t.presenter.Errors[2].Context, "frmMain.ValidateHand");
}

}  // namespace
}  // namespace dravik::test
