/*
 * Tests TDialogService::MessageDialog in three situations. With a TRecordingDialogService
 * registered, each call is recorded and answered through its close procedure. With no service, the
 * message goes to the platform log and the default button's result is returned. A close procedure
 * that throws has its exception routed to Application.OnException. It also pins the numeric modal
 * results of the buttons and the order in which TMsgDlgButtons lists them.
 */
#include "platform/ui/DialogService.h"

#include "platform/ui/Application.h"
#include "platform/rtl/PlatformLog.h"

#include "ui/RecordingDialogService.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DialogService, ModalResultsUseTheRunTimeLibrarysNumbers)
{
    EXPECT_EQ(ModalResultOf(mbOK), 1);
    EXPECT_EQ(ModalResultOf(mbCancel), 2);
    EXPECT_EQ(ModalResultOf(mbYes), 6);
    EXPECT_EQ(ModalResultOf(mbNo), 7);
    // List returns buttons in a fixed order, not insertion order: built from No then Yes, it lists
    // Yes first.
    EXPECT_EQ(TMsgDlgButtons({mbNo, mbYes}).List(), (std::vector<TMsgDlgBtn>{mbYes, mbNo}));
}

TEST(DialogService, RecordingServiceRecordsAndAnswers)
{
    std::vector<TModalResult> results;
    {
        // While this object lives it is the registered service; its destructor unregisters it, as
        // the check after the block confirms.
        TRecordingDialogService dialogs;
        // Until AnswerWith is called, the recording service answers with the default button's
        // result, so this call yields mrNo.
        TDialogService::MessageDialog("Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo, 0,
                                      [&](TModalResult r) { results.push_back(r); });
        dialogs.AnswerWith(mrYes);
        TDialogService::MessageDialog("Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo, 0,
                                      [&](TModalResult r) { results.push_back(r); });
        // A null close procedure is accepted and recorded as HasCloseProc false; it adds nothing
        // to results.
        TDialogService::MessageDialog("no close procedure", mtWarning, {mbOK}, mbOK, 0, nullptr);

        ASSERT_EQ(dialogs.Calls().size(), 3u);
        const auto& first = dialogs.Calls()[0];
        EXPECT_EQ(first.Message, "Start a new game?");
        EXPECT_EQ(first.DialogType, mtConfirmation);
        EXPECT_EQ(first.Buttons, TMsgDlgButtons({mbYes, mbNo}));
        EXPECT_EQ(first.DefaultButton, mbNo);
        EXPECT_EQ(first.HelpCtx, 0);
        EXPECT_TRUE(first.HasCloseProc);
        EXPECT_FALSE(dialogs.Calls()[2].HasCloseProc);
        EXPECT_EQ(TDialogService::Service(), &dialogs);
    }
    EXPECT_EQ(results, (std::vector<TModalResult>{mrNo, mrYes}));
    EXPECT_EQ(TDialogService::Service(), nullptr);
}

TEST(DialogService, WithoutAServiceTheDialogIsLoggedAndAnsweredWithItsDefault)
{
    std::vector<std::string> log;
    // Captures log lines; the receiver is reset to nullptr afterwards so later tests do not write
    // into this vector.
    Log::SetReceiver([&](const std::string& line) { log.push_back(line); });
    TModalResult result = mrNone;
    TDialogService::MessageDialog("Please enter your player name", mtError, {mbOK}, mbOK, 0,
                                  [&](TModalResult r) { result = r; });
    Log::SetReceiver(nullptr);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(log, (std::vector<std::string>{"Dialog: Please enter your player name"}));
}

TEST(DialogService, FailingCloseProcedureReachesOnException)
{
    std::string caught;
    Application.OnException = [&](TObject*, const Exception& e) { caught = e.Message(); };
    TRecordingDialogService dialogs;
    // The thrown exception does not escape MessageDialog; it reaches Application.OnException,
    // which is cleared afterwards because Application is shared by every test.
    TDialogService::MessageDialog("?", mtConfirmation, {mbYes, mbNo}, mbYes, 0,
                                  [](TModalResult) { throw Exception("deal failed"); });
    Application.OnException = nullptr;
    EXPECT_EQ(caught, "deal failed");
}
