// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// What a presenter does to a running show beyond stepping: pausing, covering the screen, and
// remotes that send the page keys.
#define QTEST_QPA_MOUSE_HANDLING
#include "common/PlayerClient.h"
#include "common/PrivateBus.h"
#include "show/ShowKeys.h"
#include "show/SlideShowFixture.h"

#include <QDBusConnectionInterface>
#include <QLabel>
#include <QTest>

using namespace showtest;

namespace {

TEST(ShowKeys, EachKeyDoesWhatTheShowSays)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool pageStepsOne;
        ShowKeyAction expected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
    using A = ShowKeyAction;
    // An empty {} expects whatever a default ShowKeyAction holds, the answer for a key the show
    // does not use. Keypad digits come as Key_3 or Key_9 with the keypad modifier, so
    // pageStepsOne, which turns Page Down from 10 into 1, leaves them at ten.
    const std::vector<Case> cases = {
        {"Page Down: ten", Qt::Key_PageDown, none, false, {A::Step, 10}},
        {"Page Up: ten back", Qt::Key_PageUp, none, false, {A::Step, -10}},
        {"Page Down from a remote: one", Qt::Key_PageDown, none, true, {A::Step, 1}},
        {"Page Up from a remote: one back", Qt::Key_PageUp, none, true, {A::Step, -1}},
        {"keypad 3 keeps ten for remotes", Qt::Key_3, pad, true, {A::Step, 10}},
        {"keypad 9 keeps ten back", Qt::Key_9, pad, true, {A::Step, -10}},
        {"keypad 6", Qt::Key_6, pad, false, {A::Step, 1}},
        {"keypad 4", Qt::Key_4, pad, false, {A::Step, -1}},
        {"a digit off the keypad", Qt::Key_3, none, false, {}},
        {"Right", Qt::Key_Right, none, false, {A::Step, 1}},
        {"Backspace", Qt::Key_Backspace, none, false, {A::Step, -1}},
        {"keypad Enter", Qt::Key_Enter, pad, false, {A::Step, 1}},
        {"Escape", Qt::Key_Escape, none, false, {A::Close}},
        {"P", Qt::Key_P, none, false, {A::Pause}},
        {"Pause", Qt::Key_Pause, none, false, {A::Pause}},
        {"B", Qt::Key_B, none, false, {A::BlankBlack}},
        {"full stop", Qt::Key_Period, none, false, {A::BlankBlack}},
        {"keypad full stop", Qt::Key_Period, pad, false, {A::BlankBlack}},
        {"W", Qt::Key_W, none, false, {A::BlankWhite}},
        {"Up does nothing", Qt::Key_Up, none, false, {}},
        {"a letter of no use", Qt::Key_A, none, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShowKeyAction action = ActionForKey(c.key, c.modifiers, c.pageStepsOne);
        EXPECT_EQ(action.kind, c.expected.kind);
        EXPECT_EQ(action.step, c.expected.step);
    }
}

TEST(ShowPause, HoldsAnAutomaticShowAndResumesWithWhatWasLeft)
{
    ScriptedPrompts prompts;
    const Slides slides(4, "pause");
    TFormRunSlideShow show;
    show.AutoAdvance = true;
    show.AdvanceSeconds = 3;
    Start(show, slides);
    ASSERT_TRUE(show.TimerNextPicture.Active());
    // Spending part of the interval first lets the end of the test tell a resumed timer from a
    // restarted one: a restart would show nearly 3000 ms left, above the bound of 2800.
    QTest::qWait(200);

    QTest::keyClick(&show, Qt::Key_P);
    EXPECT_TRUE(show.Paused);
    EXPECT_FALSE(show.TimerNextPicture.Active()) << "nothing advances while paused";
    EXPECT_FALSE(show.LabelPaused->isHidden());
    EXPECT_EQ(show.LabelPaused->text(), "Paused");
    EXPECT_TRUE(show.rect().contains(show.LabelPaused->geometry())) << "the mark stands inside the show";
    EXPECT_EQ(show.MillisecondsToAdvance(), -1);
    QTest::qWait(300);
    EXPECT_EQ(ShownSlide(show, 4), 0);

    QTest::keyClick(&show, Qt::Key_Pause);
    EXPECT_FALSE(show.Paused);
    EXPECT_TRUE(show.LabelPaused->isHidden());
    ASSERT_TRUE(show.TimerNextPicture.Active());
    // 200 ms of the 3 s had gone before the pause; the 300 ms of the pause do not count.
    EXPECT_LE(show.TimerNextPicture.RemainingTime(), 2800);
    EXPECT_GT(show.TimerNextPicture.RemainingTime(), 1500) << "a busy machine may take longer over the 200 ms";
    EXPECT_EQ(ShownSlide(show, 4), 0);
}

TEST(ShowPause, StepsWhilePausedStayPausedAndGetAWholeIntervalOnResuming)
{
    ScriptedPrompts prompts;
    const Slides slides(4, "pausesteps");
    TFormRunSlideShow show;
    show.AutoAdvance = true;
    show.AdvanceSeconds = 3;
    Start(show, slides);
    QTest::qWait(100);
    QTest::keyClick(&show, Qt::Key_P);
    QTest::keyClick(&show, Qt::Key_Right);
    EXPECT_EQ(ShownSlide(show, 4), 1);
    // Left asks for one slide back, but the automatic show goes from slide 1 on to slide 2. The
    // pause has to survive both steps, with the timer still off.
    QTest::keyClick(&show, Qt::Key_Left);
    EXPECT_EQ(ShownSlide(show, 4), 2) << "an automatic show steps on, paused or not";
    EXPECT_TRUE(show.Paused);
    EXPECT_FALSE(show.TimerNextPicture.Active());
    QTest::keyClick(&show, Qt::Key_P);
    ASSERT_TRUE(show.TimerNextPicture.Active());
    // At least 100 of the 3000 ms went on the first slide before the pause, so a timer that
    // carried on with the rest would have at most 2900 left. More than that shows the interval
    // began anew.
    EXPECT_GT(show.TimerNextPicture.RemainingTime(), 2900) << "the slide stepped to gets its whole interval";
}

TEST(ShowPause, AManualShowOrAStoppedTimerHasNothingToHold)
{
    ScriptedPrompts prompts;
    const Slides slides(3, "pausemanual");
    TFormRunSlideShow manual;
    Start(manual, slides);
    // AutoAdvance is not set here, so the show waits for keys and has no interval to hold. P must
    // neither set Paused nor bring up the mark.
    QTest::keyClick(&manual, Qt::Key_P);
    EXPECT_FALSE(manual.Paused);
    EXPECT_TRUE(manual.LabelPaused->isHidden());

    // A timer stopped for good (here as an unreadable picture stops it) is not started by a resume.
    TFormRunSlideShow stopped;
    stopped.AutoAdvance = true;
    Start(stopped, slides);
    // Start leaves an automatic show's timer running, so it is switched off afterwards. Two
    // presses then cover both halves of the toggle, the pause and the resume after it.
    stopped.TimerNextPicture.SetEnabled(false);
    QTest::keyClick(&stopped, Qt::Key_P);
    QTest::keyClick(&stopped, Qt::Key_P);
    EXPECT_FALSE(stopped.Paused);
    EXPECT_FALSE(stopped.TimerNextPicture.Enabled());
}

TEST(ShowPause, ANewShowStartsUnpausedAndUncovered)
{
    ScriptedPrompts prompts;
    const Slides slides(3, "pauseagain");
    TFormRunSlideShow show;
    show.AutoAdvance = true;
    Start(show, slides);
    // The first run ends both paused and covered, with Escape pressed in that state. The same
    // object is then started again, so anything not reset on opening would carry over into the
    // second run.
    QTest::keyClick(&show, Qt::Key_P);
    QTest::keyClick(&show, Qt::Key_B);
    QTest::keyClick(&show, Qt::Key_Escape);
    ASSERT_FALSE(show.isVisible());
    Start(show, slides);
    EXPECT_FALSE(show.Paused);
    EXPECT_EQ(show.Blank, TFormRunSlideShow::TBlank::None);
    EXPECT_TRUE(show.LabelPaused->isHidden());
    EXPECT_TRUE(show.BlankCover->isHidden());
    EXPECT_TRUE(show.TimerNextPicture.Active());
}

// The colour the show's window paints at its centre.
QRgb CentreColour(QWidget& window)
{
    return window.grab().toImage().pixel(window.width() / 2, window.height() / 2);
}

TEST(ShowBlank, KeysCoverTheScreenAndAStepUncoversItWithoutStepping)
{
    ScriptedPrompts prompts;
    const Slides slides(4, "blank", {400, 300});
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), slide1 = SlideColour(1);
    using Blank = TFormRunSlideShow::TBlank;
    struct Case {
        const char* what;
        std::function<void(QWidget&)> act;
        Blank blank;
        QRgb colour;
        int slide;
    };
    // key and click return functions that run later, from the table, so each captures its key or
    // button by value; a reference would outlive the parameter.
    const auto key = [](Qt::Key k) { return [k](QWidget& w) { QTest::keyClick(&w, k); }; };
    const auto click = [](Qt::MouseButton b) {
        return [b](QWidget& w) { QTest::mouseClick(&w, b, {}, w.rect().center()); };
    };
    // One after the other on one show that starts on slide 1.
    const std::vector<Case> steps = {
        {"B covers in black", key(Qt::Key_B), Blank::Black, black, 1},
        {"B again uncovers", key(Qt::Key_B), Blank::None, slide1, 1},
        {"full stop covers in black", key(Qt::Key_Period), Blank::Black, black, 1},
        {"W turns black to white", key(Qt::Key_W), Blank::White, white, 1},
        {"W again uncovers", key(Qt::Key_W), Blank::None, slide1, 1},
        {"W covers in white", key(Qt::Key_W), Blank::White, white, 1},
        {"Right uncovers, the slide stays", key(Qt::Key_Right), Blank::None, slide1, 1},
        {"B", key(Qt::Key_B), Blank::Black, black, 1},
        {"Page Up uncovers", key(Qt::Key_PageUp), Blank::None, slide1, 1},
        {"W", key(Qt::Key_W), Blank::White, white, 1},
        {"a right click uncovers", click(Qt::RightButton), Blank::None, slide1, 1},
        {"B", key(Qt::Key_B), Blank::Black, black, 1},
        {"an arrow of no use leaves it covered", key(Qt::Key_Up), Blank::Black, black, 1},
        {"a left click uncovers", click(Qt::LeftButton), Blank::None, slide1, 1},
        {"and the next one steps", key(Qt::Key_Right), Blank::None, SlideColour(2), 2},
    };
    TFormRunSlideShow show;
    // Slide 1 has neighbours on both sides, so a step in either direction that got past the cover
    // would change CurrentIndex.
    show.StartIndex = 1;
    Start(show, slides);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    // The order of the table matters, as each row starts from the cover and slide the one before
    // it left. Right appears twice: under white it is used up by uncovering and the index stays 1,
    // later with nothing covering it steps to 2.
    for (const Case& c : steps) {
        SCOPED_TRACE(c.what);
        c.act(show);
        EXPECT_EQ(show.Blank, c.blank);
        EXPECT_EQ(show.CurrentIndex, c.slide);
        EXPECT_EQ(CentreColour(show), c.colour);
    }
    QTest::keyClick(&show, Qt::Key_B);
    QTest::keyClick(&show, Qt::Key_Escape);
    EXPECT_FALSE(show.isVisible()) << "Escape ends a covered show";
}

TEST(ShowPageKeys, ARemotesPageKeysStepOneSlideWhenSoSet)
{
    ScriptedPrompts prompts;
    const Slides slides(20, "pagekeys");
    for (bool stepOne : {false, true}) {
        SCOPED_TRACE(stepOne ? "one slide" : "ten slides");
        TFormRunSlideShow show;
        show.PageKeysStepOne = stepOne;
        // From slide 5 of 20, ten forward is 15 and ten back returns to 5, so no step meets either
        // end of the list.
        show.StartIndex = 5;
        Start(show, slides);
        QTest::keyClick(&show, Qt::Key_PageDown);
        EXPECT_EQ(show.CurrentIndex, stepOne ? 6 : 15);
        QTest::keyClick(&show, Qt::Key_PageUp);
        EXPECT_EQ(show.CurrentIndex, 5);
        QTest::keyClick(&show, Qt::Key_3, Qt::KeypadModifier);
        EXPECT_EQ(show.CurrentIndex, 15) << "the keypad keeps its ten";
    }
}

}  // namespace

namespace {

TEST(ShowFade, TheFadeFitsInTheTimeLeftBeforeTheNextAdvance)
{
    struct Case {
        const char* what;
        int fade;
        int64_t delay;
        int expected;
    };
    // The fade is held to 0 to 2000 ms, and a delay of 0 sets no further limit. A fade no longer
    // than the delay is kept, so 2000 within 2000 stays; one that is longer becomes half the
    // delay, so 2000 within 1500 becomes 750.
    const std::vector<Case> cases = {
        {"no fade", 0, 3000, 0},
        {"fits", 800, 3000, 800},
        {"just fits", 3000 - 1000, 2000, 2000},
        {"a long read leaves less than the fade: half of what is left", 2000, 1500, 750},
        {"the 50 ms minimum", 500, 50, 25},
        {"a manual show, or an interval that never ends", 700, 0, 700},
        {"beyond the range", 5000, 0, 2000},
        {"below the range", -20, 3000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TFormRunSlideShow::FadeDuration(c.fade, c.delay), c.expected);
    }
}

// The colour the display paints at its centre now.
QRgb DisplayCentre(TFormRunSlideShow& show)
{
    return CentreColour(*show.ImageDisplay);
}

int Distance(QRgb a, QRgb b)
{
    // Sums the differences of the three channels, from 0 for the same colour to 765 between black
    // and white. Alpha does not count.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(ShowFade, TheNextSlideBlendsOverTheLastAndAKeyEndsTheFadeAndSteps)
{
    ScriptedPrompts prompts;
    // Page Down steps ten slides, to a colour far from the first.
    const Slides slides(20, "fade", {400, 300});
    TFormRunSlideShow show;
    show.FadeMilliseconds = 100;
    Start(show, slides);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    // Waiting out the opening fade leaves slide 0 alone on the display, a known colour for the
    // long fade to start from.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show.ImageDisplay->Fading(); }, 5000)) << "the first slide fades in";
    EXPECT_EQ(DisplayCentre(show), SlideColour(0));

    // A long fade, so that its middle is seen however busy the machine.
    show.FadeMilliseconds = 2000;
    QTest::keyClick(&show, Qt::Key_PageDown);
    EXPECT_EQ(show.CurrentIndex, 10);
    EXPECT_TRUE(show.ImageDisplay->Fading());
    EXPECT_EQ(show.ImageDisplay->FadeLength(), 2000) << "a manual show fades as long as asked";
    // About 400 of the 2000 ms pass here, which leaves both slides visible in the blend. The
    // thresholds of 20 ask for a colour well off either slide and not for an exact mix, as the
    // time of the grab varies.
    QTest::qWait(400);
    const QRgb between = DisplayCentre(show);
    const int fromFirst = Distance(between, SlideColour(0)), fromNext = Distance(between, SlideColour(10));
    EXPECT_GT(fromFirst, 20) << "the next slide shows through";
    EXPECT_GT(fromNext, 20) << "the first slide has not gone yet";

    // A key in the middle: the slide it was bringing stands alone at once, and the next fades in
    // over it.
    QTest::keyClick(&show, Qt::Key_PageUp);
    EXPECT_EQ(show.CurrentIndex, 0);
    // The new fade leads back to slide 0, so a colour near slide 10 shows that it started from
    // that slide in full and not from the blend read before. The bound of 60 allows for the part
    // of the 2000 ms that passes before the grab.
    EXPECT_LT(Distance(DisplayCentre(show), SlideColour(10)), 60) << "from the slide it was bringing";
    EXPECT_LT(show.ImageDisplay->FadeProgress(), 0.5);

    // Once a fade is over the picture stands alone.
    show.FadeMilliseconds = 100;
    QTest::keyClick(&show, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show.ImageDisplay->Fading(); }, 5000));
    EXPECT_EQ(DisplayCentre(show), SlideColour(1));
    EXPECT_EQ(ShownSlide(show, 20), 1);
}

TEST(ShowFade, AnAutomaticFadeIsCutToHalfOfWhatALongReadLeft)
{
    struct Case {
        const char* what;
        uint32_t started, read;  // clock readings: the step begins, the picture is read
        int fade;
    };
    // With an interval of 3000 ms, a read from 1000 to 3000 leaves 1000, too little for a fade of
    // 1200, so it becomes 500. A read from 1000 to 5000 has used up the interval; the delay is
    // then a whole 3000 again and the fade fits.
    const std::vector<Case> cases = {
        {"a quick read keeps the whole fade", 1000, 1100, 1200},
        {"a read of 2 s leaves 1 s: a fade of half of it", 1000, 3000, 500},
        {"a read longer than the interval: the next advance is a whole interval away", 1000, 5000, 1200},
    };
    ScriptedPrompts prompts;
    const Slides slides(3, "fadeauto");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFormRunSlideShow show;
        // The show takes its times from these two readings and not from a real clock, so the
        // length of the read is exact however fast the machine is.
        ScriptedClock clock{{c.started, c.read}};
        show.Clock = [&clock] { return clock(); };
        show.AutoAdvance = true;
        show.AdvanceSeconds = 3;
        show.FadeMilliseconds = 1200;
        Start(show, slides);
        EXPECT_EQ(show.ImageDisplay->FadeLength(), c.fade);
        EXPECT_EQ(show.TimerNextPicture.Interval(), TFormRunSlideShow::NextPictureDelay(3000, c.read - c.started))
            << "the fade changes nothing of the interval";
    }
}

}  // namespace

namespace {

// The show's media player, driven as the desktop drives it.
std::optional<QString> Player(const PrivateBus& bus, const QString& method)
{
    return playerclient::Call(bus, "Player." + method);
}

// What gdbus says of a property of the player, e.g. "(<true>,)"; empty when it failed.
std::string PlayerProperty(const PrivateBus& bus, const QString& name)
{
    return playerclient::Property(bus, "org.mpris.MediaPlayer2.Player", name);
}

std::string Metadata(const PrivateBus& bus)
{
    return PlayerProperty(bus, "Metadata");
}

// The show's player on a private bus, driven with gdbus as the desktop drives it.
class ShowMediaPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_BUS(bus);
        if (!bus.Gdbus({"introspect", "--dest", "org.freedesktop.DBus", "--object-path", "/"}))
            GTEST_SKIP() << "gdbus is not available";
    }
    PrivateBus bus;
    ScriptedPrompts prompts;
};

TEST_F(ShowMediaPlayer, RemotesStepPauseAndStopTheShowWhileItRuns)
{
    const Slides slides(4, "mpris");
    TFormRunSlideShow show;
    show.Mpris = std::make_unique<TMprisPlayer>(bus.Connect("show-player"));
    show.AutoAdvance = show.LoopShow = true;
    show.AdvanceSeconds = 30;
    Start(show, slides);
    ASSERT_TRUE(show.Mpris->Registered());
    // Another window taking the focus, the presenter's view or a panel, leaves the keys with the show.
    show.FormDeactivate();
    ASSERT_TRUE(show.Mpris->Registered());
    EXPECT_NE(Metadata(bus).find("<objectpath '/com/orvessa/Glimora/slide/0'>"), std::string::npos) << Metadata(bus);
    EXPECT_NE(Metadata(bus).find("'xesam:title': <'slide0.png'>"), std::string::npos);
    EXPECT_NE(Metadata(bus).find("'mpris:artUrl': <'file://" + slides.paths[0] + "'>"), std::string::npos);

    ASSERT_TRUE(Player(bus, "Next"));
    EXPECT_EQ(show.CurrentIndex, 1);
    EXPECT_NE(Metadata(bus).find("/com/orvessa/Glimora/slide/1'"), std::string::npos);
    ASSERT_TRUE(Player(bus, "Previous")) << "an automatic show does not step back";
    EXPECT_EQ(show.CurrentIndex, 1);
    ASSERT_TRUE(Player(bus, "PlayPause"));
    EXPECT_TRUE(show.Paused);
    EXPECT_FALSE(show.TimerNextPicture.Active());
    EXPECT_EQ(show.Mpris->CurrentState().playbackStatus, "Paused");
    ASSERT_TRUE(Player(bus, "Pause"));
    EXPECT_TRUE(show.Paused) << "Pause keeps a paused show paused";
    ASSERT_TRUE(Player(bus, "Play"));
    EXPECT_FALSE(show.Paused);
    EXPECT_TRUE(show.TimerNextPicture.Active());

    ASSERT_TRUE(Player(bus, "Stop"));
    EXPECT_FALSE(show.isVisible()) << "Stop ends the show";
    EXPECT_FALSE(show.Mpris->Registered());
    EXPECT_FALSE(bus.Connect("show-watch").interface()->isServiceRegistered(TMprisPlayer::ServiceName()))
        << "gone with the show";

    // A manual show steps back as well.
    TFormRunSlideShow manual;
    manual.Mpris = std::make_unique<TMprisPlayer>(bus.Connect("manual-player"));
    manual.StartIndex = 2;
    Start(manual, slides);
    ASSERT_TRUE(Player(bus, "Previous"));
    EXPECT_EQ(manual.CurrentIndex, 1);
    ASSERT_TRUE(Player(bus, "PlayPause"));
    EXPECT_FALSE(manual.Paused) << "nothing to pause";
}

// Where Previous cannot step back it says so and does nothing, as MPRIS lets a player: on the first
// slide of a manual show, and in an automatic one, whose steps all go onwards.
TEST_F(ShowMediaPlayer, PreviousIsOfferedOnlyWhereItStepsBack)
{
    const Slides slides(5, "mprisprevious");
    struct Case {
        const char* what;
        int32_t start;
        bool automatic, loop;
        bool canGoPrevious;
        int32_t afterThreePrevious;
    };
    const Case cases[] = {
        {"manual, first slide", 0, false, false, false, 0},
        {"manual, a later slide", 3, false, false, true, 0},
        {"manual, the last slide", 4, false, false, true, 1},
        {"automatic", 0, true, false, false, 0},
        // Its Previous would run on to the next cycle's first slide: onwards, not back.
        {"automatic and looping, last slide", 4, true, true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFormRunSlideShow show;
        show.Mpris = std::make_unique<TMprisPlayer>(bus.Connect(QString("previous-player-%1").arg(&c - cases)));
        show.StartIndex = c.start;
        show.AutoAdvance = c.automatic;
        show.LoopShow = c.loop;
        show.AdvanceSeconds = 30;
        Start(show, slides);
        ASSERT_EQ(show.CurrentIndex, c.start);
        EXPECT_EQ(PlayerProperty(bus, "CanGoPrevious"), c.canGoPrevious ? "(<true>,)" : "(<false>,)");
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Player(bus, "Previous"));
        EXPECT_TRUE(show.isVisible());
        EXPECT_EQ(show.CurrentIndex, c.afterThreePrevious);
        show.close();
    }
}

// Sixteen presses of a remote's Previous on the first slide leave the show on it; CanGoPrevious is
// told each time it changes. The keys keep their rule: stepping back past the start ends the show.
TEST_F(ShowMediaPlayer, PreviousOnTheFirstSlideKeepsTheShow)
{
    const Slides slides(5, "mprisfirst");
    TFormRunSlideShow show;
    show.Mpris = std::make_unique<TMprisPlayer>(bus.Connect("first-player"));
    TPlayerChanges listener;
    QDBusConnection watch = bus.Connect("first-watch");
    Start(show, slides);
    ASSERT_TRUE(listener.Listen(watch));
    const auto told = [&] { return listener.Flags("CanGoPrevious"); };
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(Player(bus, "Previous"));
    EXPECT_TRUE(show.isVisible());
    EXPECT_EQ(show.CurrentIndex, 0);

    ASSERT_TRUE(Player(bus, "Next"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told().empty(); }, 5000));
    EXPECT_EQ(told(), std::vector<bool>{true});
    ASSERT_TRUE(Player(bus, "Next"));
    ASSERT_TRUE(Player(bus, "Previous"));
    EXPECT_EQ(show.CurrentIndex, 1);
    ASSERT_TRUE(Player(bus, "Previous"));
    EXPECT_EQ(show.CurrentIndex, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told().size() == 2; }, 5000));
    EXPECT_EQ(told(), (std::vector<bool>{true, false})) << "told only as it changes";
    EXPECT_EQ(PlayerProperty(bus, "CanGoPrevious"), "(<false>,)");

    QTest::keyClick(&show, Qt::Key_Left);
    EXPECT_FALSE(show.isVisible()) << "the key steps off the start";
}

TEST(ShowWithoutABus, RunsAsBefore)
{
    ScriptedPrompts prompts;
    const Slides slides(2, "nompris");
    TFormRunSlideShow show;
    show.Mpris = std::make_unique<TMprisPlayer>(QDBusConnection(QStringLiteral("no such bus")));
    Start(show, slides);
    EXPECT_FALSE(show.Mpris->Registered());
    EXPECT_EQ(ShownSlide(show, 2), 0);
    QTest::keyClick(&show, Qt::Key_Right);
    EXPECT_EQ(ShownSlide(show, 2), 1);
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace

#include "show/PresenterView.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace {

// The slide files of a list with camera data on its second entry.
struct AnnotatedSlides : Slides {
    AnnotatedSlides() : Slides(3, "presenter", {64, 48})
    {
        testenv::WriteFile(
            QString::fromStdString(listFile),
            paths[0] + "\r\n" + paths[1] + ";2001:07:14 10:22:33;1/250;8;0;0;50\r\n" + paths[2] + "\r\n");
    }
};

TEST(PresenterView, FollowsTheShowWithTheNextSlideAndItsTexts)
{
    ScriptedPrompts prompts;
    const AnnotatedSlides slides;
    TFormRunSlideShow show;
    TFormPresenterView view;
    show.AutoAdvance = true;
    show.AdvanceSeconds = 20;
    Start(show, slides);
    view.Follow(show, QGuiApplication::primaryScreen());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    WaitForReadAhead(show);

    // Numbered as the grid numbers the tiles, of the slides there are.
    EXPECT_EQ(view.LabelPosition->text(), "slide 0 of 3");
    EXPECT_EQ(view.LabelFileName->text(), "slide0.png");
    EXPECT_EQ(view.LabelAnnotation->text(), "");
    EXPECT_EQ(view.LabelNext->text(), "Next");
    EXPECT_TRUE(view.LabelElapsed->text().startsWith("Elapsed 0:00:0")) << view.LabelElapsed->text().toStdString();
    EXPECT_EQ(view.LabelClock->text().size(), 5);
    EXPECT_TRUE(view.LabelAdvance->text() == "Next in 20 s" || view.LabelAdvance->text() == "Next in 19 s")
        << view.LabelAdvance->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.NextSlide->Picture().isNull(); }, 5000));
    const QImage next = view.NextSlide->Picture();
    EXPECT_EQ(next.pixel(next.width() / 2, next.height() / 2), SlideColour(1)) << "the next slide";
    EXPECT_EQ(view.CurrentSlide->Picture().pixel(10, 10), SlideColour(0));

    // A key given to the presenter's window steps the show.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(show.CurrentIndex, 1);
    EXPECT_EQ(view.LabelPosition->text(), "slide 1 of 3");
    // The month in the user's language, as the annotation's own tests check it.
    const QString july = QLocale::system().monthName(7);
    EXPECT_EQ(view.LabelAnnotation->text(),
              "Taken:     14-" + july + "-2001 at 10:22\nExposure: 1/250s at f8  50 mm (equiv)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.NextSlide->Picture().isNull(); }, 5000));
    EXPECT_EQ(view.NextSlide->Picture().pixel(5, 5), SlideColour(2));
    QTest::keyClick(&view, Qt::Key_P);
    EXPECT_TRUE(show.Paused);
    EXPECT_EQ(view.LabelAdvance->text(), "Paused");
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.rect().center());
    EXPECT_EQ(show.CurrentIndex, 2) << "and so does a click";
    EXPECT_EQ(view.LabelNext->text(), "End of show");
    EXPECT_TRUE(view.NextSlide->Picture().isNull());

    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(show.isVisible());
    EXPECT_FALSE(view.isVisible()) << "it closes with the show";
}

TEST(PresenterView, AShowOnTheOnlyScreenOrWithoutTheSettingOpensNone)
{
    ScriptedPrompts prompts;
    const Slides slides(2, "nopresenter");
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for, one screen" : "not asked for");
        TFormRunSlideShow show;
        TFormPresenterView view;
        show.PresenterWindow = &view;
        show.PresenterView = asked;
        Start(show, slides);
        // The count is asserted because a second screen would make this a different case: the
        // asked-for view would then have somewhere to open.
        ASSERT_EQ(QGuiApplication::screens().size(), 1);
        EXPECT_FALSE(view.isVisible());
    }
}

}  // namespace
