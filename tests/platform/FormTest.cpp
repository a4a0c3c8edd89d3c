// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// A window with a default button, a second button and two other controls.
class DialogLikeForm : public TForm {
public:
    // Each click appends the text of its button to pressed, so a test sees which button was
    // pressed and how often. The controls belong to the form as their parent and go away with it.
    DialogLikeForm()
    {
        Other = new QPushButton("Other", this);
        Default = new QPushButton("Default", this);
        Check = new QCheckBox("Check", this);
        Edit = new QLineEdit(this);
        Other->move(0, 0);
        Default->move(0, 30);
        Check->move(0, 60);
        Edit->move(0, 90);
        SetDefaultButton(Default);
        // The two results differ so that the modal test can tell which button ended ShowModal.
        SetButtonResult(Other, mrYes);
        SetButtonResult(Default, mrNo);
        for (QPushButton* button : {Other, Default})
            connect(button, &QPushButton::clicked, this,
                    [this, button] { pressed.push_back(button->text().toStdString()); });
    }
    // Keeps the keys that reach the window's own handler, which lets a test prove that an Enter
    // was passed on and not swallowed.
    void FormKeyPress(QChar key) override { typed.push_back(key); }

    QPushButton* Other;
    QPushButton* Default;
    QCheckBox* Check;
    QLineEdit* Edit;
    std::vector<std::string> pressed;
    std::vector<QChar> typed;
};

// Types the key where the keyboard focus is, as a real key press arrives.
void Type(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // focusWidget() names the control that would have the focus even while the window is not
    // active, so the key lands correctly without help from a window manager. With no such control
    // the window itself gets the key.
    QWidget* target = form.focusWidget() ? form.focusWidget() : &form;
    QTest::keyClick(target, key, modifiers);
}

// The whole list of presses is compared, so a Return that pressed the focused button and then the
// default one as well would give two entries and fail. Shift and Ctrl turn Enter into no answer,
// while the keypad modifier does not.
TEST(FormDefaultButton, EnterPressesTheFocusedButtonElseTheDefaultOne)
{
    struct Case {
        const char* what;
        const char* focus;  // "other", "default", "check", "edit" or "" for the window itself
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> pressed;
    };
    const std::vector<Case> cases = {
        {"Return on the default button", "default", Qt::Key_Return, {}, {"Default"}},
        {"Return on another button presses that one", "other", Qt::Key_Return, {}, {"Other"}},
        {"keypad Enter on another button", "other", Qt::Key_Enter, Qt::KeypadModifier, {"Other"}},
        {"Return on a check box", "check", Qt::Key_Return, {}, {"Default"}},
        {"Return in a text field", "edit", Qt::Key_Return, {}, {"Default"}},
        {"Return with nothing focused", "", Qt::Key_Return, {}, {"Default"}},
        {"keypad Enter with nothing focused", "", Qt::Key_Enter, Qt::KeypadModifier, {"Default"}},
        {"Shift+Return is no answer", "check", Qt::Key_Return, Qt::ShiftModifier, {}},
        {"Ctrl+Return is no answer", "", Qt::Key_Return, Qt::ControlModifier, {}},
        {"Space presses only the focused button", "check", Qt::Key_Space, {}, {}},
        {"Escape presses nothing", "default", Qt::Key_Escape, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case starts with an empty list of presses and no focus left over
        // from the case before.
        DialogLikeForm form;
        form.show();
        const std::string focus = c.focus;
        if (focus == "other") form.Other->setFocus();
        if (focus == "default") form.Default->setFocus();
        if (focus == "check") form.Check->setFocus();
        if (focus == "edit") form.Edit->setFocus();
        if (focus.empty()) form.setFocus();
        Type(form, c.key, c.modifiers);
        EXPECT_EQ(form.pressed, c.pressed);
    }
}

// A default button that is disabled or hidden must not be clicked by Enter. The focus is put on
// the check box, so no other button can answer in its place.
TEST(FormDefaultButton, UnusableDefaultButtonLetsEnterThrough)
{
    for (const bool disable : {true, false}) {
        SCOPED_TRACE(disable ? "disabled" : "hidden");
        DialogLikeForm form;
        form.show();
        form.Check->setFocus();
        if (disable)
            form.Default->setEnabled(false);
        else
            form.Default->hide();
        Type(form, Qt::Key_Return);
        EXPECT_TRUE(form.pressed.empty());
        // The window's own key handler sees the Enter the button did not take.
        EXPECT_EQ(form.typed, std::vector<QChar>{QChar(13)});
    }
}

// Covers both ways to answer a modal form with Enter: from the check box the default button gives
// mrNo, and from the other button its own mrYes comes back.
TEST(FormDefaultButton, EnterEndsAModalShowWithTheButtonsResult)
{
    struct Case {
        const char* what;
        bool focusOther;
        int result;
    };
    for (const Case& c : {Case{"default button", false, mrNo}, Case{"focused other button", true, mrYes}}) {
        SCOPED_TRACE(c.what);
        DialogLikeForm form;
        // The key press is queued before ShowModal, which returns only once the form has been
        // answered. The timer fires while the form is being shown modally; typed before the call,
        // the key would come too early, and after it, never.
        QTimer::singleShot(0, &form, [&] {
            if (c.focusOther)
                form.Other->setFocus();
            else
                form.Check->setFocus();
            Type(form, Qt::Key_Return);
        });
        EXPECT_EQ(form.ShowModal(), c.result);
        // Ending the modal show also has to hide the window, not just hand back the result.
        EXPECT_FALSE(form.isVisible());
    }
}

// Moving the default mark has to clear it on the old button, since two marked buttons would leave
// it unclear which one Enter presses.
TEST(FormDefaultButton, OnlyOneButtonIsMarkedDefault)
{
    DialogLikeForm form;
    EXPECT_TRUE(form.Default->isDefault());
    form.SetDefaultButton(form.Other);
    EXPECT_FALSE(form.Default->isDefault());
    EXPECT_TRUE(form.Other->isDefault());
    EXPECT_EQ(form.DefaultButton(), form.Other);
    // A null button takes the default away altogether. Return on the check box then presses
    // nothing, which the empty list at the end confirms.
    form.SetDefaultButton(nullptr);
    EXPECT_FALSE(form.Other->isDefault());
    form.show();
    form.Check->setFocus();
    Type(form, Qt::Key_Return);
    EXPECT_TRUE(form.pressed.empty());
}

}  // namespace
