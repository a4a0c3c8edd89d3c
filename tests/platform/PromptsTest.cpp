// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AppCursor.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Guarded.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Checks how errors and questions reach the user: exceptions leaving form, action or timer
// handlers turn into error messages, modal forms return the result that closed them, and real Qt
// boxes answer by their buttons. A ScriptedPrompts on the stack stands in for the current Prompts
// and records each request, so those tests read its messages and open no box. Tests with a real
// window queue a zero-delay single shot before the blocking call, and the window's own event loop
// runs it. ThrowingForm supplies the failing handlers: F2 throws at once, the close query while
// refuse is set.
class ThrowingForm : public TForm {
public:
    void FormKeyDown(int key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F2) throw Exception("Something went wrong");
    }
    void FormCloseQuery(bool& canClose) override
    {
        // Thrown before canClose is assigned, so the caller gets no answer through it; the test
        // below expects this to count as a refusal.
        if (refuse) throw Exception("Cannot close now");
        canClose = true;
    }
    bool refuse = false;
};

TEST(ApplicationErrorReport, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    ScriptedPrompts prompts;
    ThrowingForm form;
    form.show();
    QTest::keyClick(&form, Qt::Key_F2);
    // An ASSERT, because the next lines index messages[0], which an empty vector does not have.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Something went wrong");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);

    // An error in the close query keeps the window open.
    form.refuse = true;
    form.close();
    EXPECT_TRUE(form.isVisible());
    // The count runs on from above: one message from F2 and one from the refused close.
    EXPECT_EQ(prompts.messages.size(), 2u);
    form.refuse = false;
    form.close();
    EXPECT_FALSE(form.isVisible());
}

// Qt is built without exception support: an error must stop at our handler's edge, before it can
// unwind through QAction, QTimer or the widget's event function (none of these goes through notify).
TEST(ApplicationErrorReport, ErrorsStopAtTheEdgeOfEveryKindOfHandler)
{
    ScriptedPrompts prompts;
    ThrowingForm form;
    QAction action;
    QObject::connect(&action, &QAction::triggered, &action, Guarded([] { throw Exception("From a menu"); }));
    QTimer timer;
    // A plain standard exception, so the guard has to catch more than the program's own Exception
    // and still show the text.
    QObject::connect(&timer, &QTimer::timeout, &timer, Guarded([] { throw std::runtime_error("From a timer"); }));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // Each case reaches its handler within the calling stack: trigger() emits at once, and the
    // direct invocation of timeout needs no interval to pass. The form is cast to QObject because
    // event() is public there but protected in QWidget; the call is virtual, so it still lands in
    // the form.
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { action.trigger(); }, "From a menu"},
        {[&] { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }, "From a timer"},
        {[&] { static_cast<QObject&>(form).event(&f2); }, "Something went wrong"},
    };
    for (const auto& [raise, text] : cases) {
        // Cleared for each case, so a size of one means this case reported exactly once.
        prompts.messages.clear();
        EXPECT_NO_THROW(raise());
        ASSERT_EQ(prompts.messages.size(), 1u) << text.toStdString();
        EXPECT_EQ(prompts.messages[0].text, text);
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    }
}

// A member handler connected guarded receives the signal's leading arguments.
TEST(ApplicationErrorReport, GuardedMembersTakeTheSignalsArguments)
{
    // A plain struct, so Qt cannot drop the connection when it dies. It is declared before the
    // action and therefore outlives it.
    struct Receiver {
        void Checked(bool on) { seen = on; }
        bool seen = false;
    } receiver;
    QAction action;
    // Only a checkable action flips its state on trigger(), so the signal carries true. Otherwise
    // it would carry false, which seen holds already, and the test could not tell whether the
    // argument arrived.
    action.setCheckable(true);
    QObject::connect(&action, &QAction::triggered, &action, Guarded(&receiver, &Receiver::Checked));
    action.trigger();
    EXPECT_TRUE(receiver.seen);
}

TEST(TFormShowModal, ReturnsTheResultThatClosedIt)
{
    TForm form;
    // The same form is run four times in this test, so a result left over from an earlier round
    // would show as a wrong return value.
    for (int result : {int(mrOk), int(mrYes), int(mrNo)}) {
        // Queued first because ShowModal blocks; the shot fires inside its loop. That is also why
        // result may be captured by reference: the loop variable has not moved on yet.
        QTimer::singleShot(0, &form, [&] { form.SetModalResult(result); });
        EXPECT_EQ(form.ShowModal(), result);
        EXPECT_FALSE(form.isVisible());
    }
    // Closing the window without setting a result counts as mrCancel, even though the round before
    // ended with mrNo.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(ScriptedPrompts, AnswersFromItsQueueThenWithTheDefault)
{
    ScriptedPrompts prompts;
    // One answer for two questions: the first call takes mrCancel from the queue, the second finds
    // it empty and gets mrNo, the result belonging to the default button mbNo.
    prompts.answers = {mrCancel};
    const MessageRequest question{"c", "t", mbYes | mbNo | mbCancel, mbNo, MessageKind::Warning};
    EXPECT_EQ(Prompts::Current().Message(question), mrCancel);
    EXPECT_EQ(Prompts::Current().Message(question), mrNo);
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_FALSE(Prompts::Current().FileDialog({}).has_value());
}

// Qt's own message box, answered from inside its loop as a user would.
TEST(QtPrompts, BoxesAnswerOnlyAsTheirButtonsSay)
{
    // act runs while the box is open and has to close it; result is what Message must then return.
    struct Case {
        const char* what;
        int buttons;
        int defaultButton;
        std::function<void(QMessageBox&)> act;
        int result;
    };
    // Makes an act out of a key. The inner lambda holds the key by copy, since the outer call is
    // long over when the box opens.
    auto press = [](Qt::Key key) { return [key](QMessageBox& box) { QTest::keyClick(&box, key); }; };
    const std::vector<Case> cases = {
        {"Enter takes the default No", mbYes | mbNo | mbCancel, mbNo, press(Qt::Key_Return), mrNo},
        {"Escape is Cancel where there is one", mbYes | mbNo | mbCancel, mbNo, press(Qt::Key_Escape), mrCancel},
        {"neither Escape nor the close box answers Yes or No", mbYes | mbNo, mbYes,
         [](QMessageBox& box) {
             // Both ways out that are not buttons are tried, and the box must survive them, as
             // neither choice means cancel. The click on No then ends it, although Yes is the
             // default.
             QTest::keyClick(&box, Qt::Key_Escape);
             box.close();
             EXPECT_TRUE(box.isVisible());
             box.button(QMessageBox::No)->click();
         },
         mrNo},
        {"Escape closes a report", mbOK, mbOK, press(Qt::Key_Escape), mrOk},
    };
    const QString markup = "<a href=\"https:example.invalid\">Click here to repair this list</a>.jpg";
    QtPrompts prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed ASSERT returns only from this lambda, not from the test, so the seen flag
            // is what tells the test that the checks here were reached.
            ASSERT_NE(box, nullptr);
            seen = true;
            // A file name that looks like markup is shown as it is written.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->text(), markup);
            c.act(*box);
            // A box left open would keep Message blocked and hang the whole run, so the failure is
            // recorded and the box ended by force.
            if (box->isVisible()) {
                ADD_FAILURE() << "the box is still open";
                box->done(0);
            }
        });
        EXPECT_EQ(prompts.Message({"Caption", markup, c.buttons, c.defaultButton, MessageKind::Warning}), c.result);
        EXPECT_TRUE(seen);
    }
}

// The pointer shape Qt shows over every window now; nothing when each window shows its own.
std::optional<Qt::CursorShape> OverrideShape()
{
    const QCursor* cursor = QApplication::overrideCursor();
    if (!cursor) return std::nullopt;
    return cursor->shape();
}

// The shape expected for a cursor set by these tests. Every value other than crDefault and
// crHandPoint is taken as blank, so a case with a further cursor needs a line here.
std::optional<Qt::CursorShape> ShapeOf(TCursor cursor)
{
    if (cursor == crDefault) return std::nullopt;
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::BlankCursor;
}

// Real boxes, as a show meets them: its hidden pointer gives way to the normal one while the box is
// up, and what the show set last, before or during the box, is back once it is answered.
TEST(QtPrompts, BoxesAreAnsweredWithTheNormalPointer)
{
    // In during, nullopt means the cursor is not touched while the box is up, whereas crDefault is
    // a setting of its own that ends the override.
    struct Case {
        const char* what;
        TCursor before;
        std::optional<TCursor> during;  // set while the box is up, as the show's timers do
        bool fileDialog = false;
    };
    const std::vector<Case> cases = {
        {"hidden pointer, message box", crNone, std::nullopt},
        {"hand pointer, message box", crHandPoint, std::nullopt},
        {"hidden while the box is up", crHandPoint, crNone},
        {"hand shown while the box is up", crNone, crHandPoint},
        {"show ended while the box is up", crNone, crDefault},
        {"no show at all", crDefault, std::nullopt},
        {"hidden pointer, file dialog", crNone, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetApplicationCursor(c.before);
        std::vector<std::optional<Qt::CursorShape>> whileUp;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            // Cast to QDialog, the common base of the message box and the file dialog, so one
            // lambda can reject either.
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            whileUp.push_back(OverrideShape());
            if (c.during) SetApplicationCursor(*c.during);
            whileUp.push_back(OverrideShape());
            box->reject();
            answered = true;
        });
        if (c.fileDialog)
            QtPrompts().FileDialog({FileDialogRequest::Open, "Open", "Lists|*.glm", "", "", ""});
        else
            QtPrompts().Message({"Glimora", "JPEG error #53", mbOK, mbOK, MessageKind::Error});
        ASSERT_TRUE(answered);
        // Both samples, before and after the change made while the box is up, must show no
        // override: a cursor set meanwhile is remembered but not shown yet.
        EXPECT_EQ(whileUp, std::vector<std::optional<Qt::CursorShape>>(2, std::nullopt));
        // With crHandPoint before and crNone during, last is crNone and the blank shape must be
        // back afterwards. Without a during value the one from before counts.
        const TCursor last = c.during.value_or(c.before);
        EXPECT_EQ(ApplicationCursor(), last);
        EXPECT_EQ(OverrideShape(), ShapeOf(last));
        // The cursor belongs to the whole application, so it is reset before the next case and
        // before other tests.
        SetApplicationCursor(crDefault);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no entry of ours is left on Qt's cursor stack";
    }
}

}  // namespace
