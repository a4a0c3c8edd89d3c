#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Guarded.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

class ThrowingForm : public TForm {
public:
    void FormKeyDown(int key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F2) throw Exception("Something went wrong");
    }
    void FormCloseQuery(bool& canClose) override
    {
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
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Something went wrong");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);

    // An error in the close query keeps the window open.
    form.refuse = true;
    form.close();
    EXPECT_TRUE(form.isVisible());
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
    QObject::connect(&timer, &QTimer::timeout, &timer, Guarded([] { throw std::runtime_error("From a timer"); }));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { action.trigger(); }, "From a menu"},
        {[&] { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }, "From a timer"},
        {[&] { static_cast<QObject&>(form).event(&f2); }, "Something went wrong"},
    };
    for (const auto& [raise, text] : cases) {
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
    struct Receiver {
        void Checked(bool on) { seen = on; }
        bool seen = false;
    } receiver;
    QAction action;
    action.setCheckable(true);
    QObject::connect(&action, &QAction::triggered, &action, Guarded(&receiver, &Receiver::Checked));
    action.trigger();
    EXPECT_TRUE(receiver.seen);
}

TEST(TFormShowModal, ReturnsTheResultThatClosedIt)
{
    TForm form;
    for (int result : {int(mrOk), int(mrYes), int(mrNo)}) {
        QTimer::singleShot(0, &form, [&] { form.SetModalResult(result); });
        EXPECT_EQ(form.ShowModal(), result);
        EXPECT_FALSE(form.isVisible());
    }
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(ScriptedPrompts, AnswersFromItsQueueThenWithTheDefault)
{
    ScriptedPrompts prompts;
    prompts.answers = {mrCancel};
    const MessageRequest question{"c", "t", mbYes | mbNo | mbCancel, mbNo, MessageKind::Warning};
    EXPECT_EQ(Prompts::Current().Message(question), mrCancel);
    EXPECT_EQ(Prompts::Current().Message(question), mrNo);
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_FALSE(Prompts::Current().FileDialog({}).has_value());
}

}  // namespace
