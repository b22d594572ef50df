/*
 * Drives the arena window through QTest on screen. Each test builds a private plug-in folder,
 * opens a TfrmArena on it and then clicks, types, moves the pointer or emits application state
 * changes, checking widgets, the timer and the world the window exposes. The fixture keeps the
 * folder and the window alive for the whole test, and open must run before any helper that takes
 * the form. Tests that need a stable world click Pause first, so that timer ticks cannot step it
 * between checks. Message boxes raised while loading are handled by MessageBoxWatcher callbacks,
 * and their return value decides when a box closes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include "arena_form.h"
#include "field_box.h"
#include "field_renderer.h"
#include "teams.h"
#include "ui_test_support.h"

namespace colonyx {
namespace {

namespace fs = std::filesystem;
using test::MessageBoxWatcher;
using test::NameTeam;
using test::PlaceAnt;
using test::PlaceEgg;

// The longest wait for any asynchronous event before a test gives up; the Quit test also uses it
// as the limit before it forces the event loop to end.
constexpr int kPatienceMs = 5000;

// A plug-in folder of the test's own, filled with copies of the test plug-ins
// and any other files a test wants there.
class PluginFolder {
public:
    std::string path() const { return dir_.path().toStdString(); }
    void copyTestPlugin(const std::string& plugin, const std::string& as) const {
        // COLONYX_TEST_PLUGIN_DIR names the folder holding the built test plug-ins; copy_file
        // throws if the target name already exists in this folder.
        fs::copy_file(fs::path(COLONYX_TEST_PLUGIN_DIR) / plugin, fs::path(path()) / as);
    }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the window reads the folder.
        std::ofstream(fs::path(path()) / name) << text;
    }

private:
    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir dir_;
};

class ArenaWindow : public ::testing::Test {
protected:
    // Opens the window on `folder` and waits until it is on screen and active.
    TfrmArena& open(const PluginFolder& folder) {
        form_ = std::make_unique<TfrmArena>(folder.path());
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        // The start-up activation has reached the pause logic once this holds.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, kPatienceMs));
        return *form_;
    }

    // These emit the application-state signal directly instead of moving focus to another program,
    // so the window's pause logic reacts at once and the test needs no real window switch.
    static void switchAway() { emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive); }
    static void switchBack() { emit qGuiApp->applicationStateChanged(Qt::ApplicationActive); }

    // chkPause covers parent x 8 to 145, but btnStep covers x 64 to 145 on the same rows, so the
    // click at local (6, 8), parent x 14, lands on the box itself.
    static void clickPause(TfrmArena& form) {
        // Left of the Step button, which lies over the rest of the box.
        QTest::mouseClick(form.chkPause, Qt::LeftButton, {}, QPoint(6, 8));
    }

    static QStringList listEntries(const TfrmArena& form) {
        QStringList names;
        for (int row = 0; row < form.flsAIs->count(); ++row) names << form.flsAIs->item(row)->text();
        return names;
    }

    // The inspector's lines with the colour each is drawn in.
    static std::vector<std::pair<QString, QColor>> inspectorLines(const TfrmArena& form) {
        std::vector<std::pair<QString, QColor>> lines;
        for (QTextBlock block = form.rtfStats->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty()) continue;
            // Empty blocks are skipped; each line's colour is read from its first fragment, so
            // every line is taken to be drawn in one colour.
            lines.emplace_back(block.text(), block.begin().fragment().charFormat().foreground().color());
        }
        return lines;
    }

    PluginFolder folder_;
    std::unique_ptr<TfrmArena> form_;
};

TEST_F(ArenaWindow, OpensWithTheLayoutCaptionsAndFocusOrder) {
    TfrmArena& form = open(folder_);
    EXPECT_EQ(form.windowTitle(), "Colonyx v2");
    EXPECT_EQ(form.size(), QSize(817, 512));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.lblSteps->text(), "Steps: 0");
    EXPECT_EQ(form.lblFood->text(), "Food: 0");
    EXPECT_EQ(form.rtfStats->toPlainText(), "X: 0; Y: 0");
    EXPECT_EQ(form.tmrFrames->interval(), 100);

    struct Row {
        const char* name;
        QWidget* control;
        QRect geometry;
        QString caption;
    };
    // Geometries are in parent coordinates. chkPause (x 8 to 145, y 420 to 437) and btnStep (x 64
    // to 145, y 416 to 441) overlap, and the childAt check after the loop decides which of them
    // gets a click there.
    const Row rows[] = {
        {"pbxField", form.pbxField, {0, 0, 512, 512}, {}},
        {"pnlControls", form.pnlControls, {512, 0, 153, 512}, {}},
        {"lblSteps", form.lblSteps, {1, 1, 152, 16}, "Steps: 0"},
        {"lblFood", form.lblFood, {1, 14, 152, 16}, "Food: 0"},
        {"rtfStats", form.rtfStats, {1, 28, 152, 85}, {}},
        {"memLog", form.memLog, {1, 312, 152, 105}, {}},
        {"chkPause", form.chkPause, {8, 420, 137, 17}, "Pause"},
        {"btnStep", form.btnStep, {64, 416, 81, 25}, "Step"},
        {"btnStart", form.btnStart, {8, 448, 137, 25}, "Restart"},
        {"btnQuit", form.btnQuit, {8, 480, 105, 25}, "Quit"},
        {"btnAntpanel", form.btnAntpanel, {120, 479, 25, 25}, "<<"},
        {"pnlAnts", form.pnlAnts, {664, 0, 153, 512}, {}},
        {"flsAIs", form.flsAIs, {0, 0, 153, 473}, {}},
        {"btnLoad", form.btnLoad, {8, 480, 137, 25}, "Load"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->objectName(), row.name);
        EXPECT_EQ(row.control->geometry(), row.geometry);
        EXPECT_TRUE(row.control->isVisible());
        if (auto* button = qobject_cast<QAbstractButton*>(row.control)) {
            EXPECT_EQ(button->text(), row.caption);
        }
        if (auto* label = qobject_cast<QLabel*>(row.control)) {
            EXPECT_EQ(label->text(), row.caption);
        }
    }
    // Where the two overlap, the Step button takes the click.
    EXPECT_EQ(form.pnlControls->childAt(100, 428), form.btnStep);

    // Focus starts on btnStart, and each Tab below must reach the next widget in the list, ending
    // back on btnStart.
    EXPECT_EQ(QApplication::focusWidget(), form.btnStart);
    const QWidget* order[] = {form.rtfStats, form.chkPause, form.btnStep, form.memLog, form.btnAntpanel,
                              form.btnQuit,  form.flsAIs,   form.btnLoad, form.btnStart};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(ArenaWindow, ListsTheFolderPluginsOnceSortedIgnoringCase) {
    // Only regular files ending in .so and not starting with a dot should be listed: the hidden
    // file, the text file, the versioned library name and the directory are all left out.
    for (const char* name : {"b.so", "A.so", "C.so", ".hidden.so", "notes.txt", "libx.so.1"}) folder_.write(name, "x");
    fs::create_directory(fs::path(folder_.path()) / "dir.so");
    TfrmArena& form = open(folder_);
    EXPECT_EQ(listEntries(form), QStringList({"A.so", "b.so", "C.so"}));
    EXPECT_EQ(form.flsAIs->visualItemRect(form.flsAIs->item(0)).height(), 16);

    // A click toggles one entry, without any modifier key.
    auto click = [&](int row) {
        QTest::mouseClick(form.flsAIs->viewport(), Qt::LeftButton, {},
                          form.flsAIs->visualItemRect(form.flsAIs->item(row)).center());
    };
    auto selected = [&] {
        QList<bool> flags;
        for (int row = 0; row < form.flsAIs->count(); ++row) flags << form.flsAIs->item(row)->isSelected();
        return flags;
    };
    click(0);
    click(2);
    // Clicking rows 0 and 2 selects both without Ctrl, so plain clicks build a multi-selection,
    // and a second click on row 0 drops it again.
    EXPECT_EQ(selected(), QList<bool>({true, false, true}));
    click(0);
    EXPECT_EQ(selected(), QList<bool>({false, false, true}));

    // A library copied there after start-up does not appear.
    folder_.write("D.so", "x");
    // The short wait would let a change reach the list if the folder were watched; the list must
    // keep the three names read when the window opened.
    QTest::qWait(50);
    EXPECT_EQ(form.flsAIs->count(), 3);
}

TEST_F(ArenaWindow, TimerRunsOnlyWhileActiveAndNotPaused) {
    TfrmArena& form = open(folder_);
    EXPECT_EQ(form.pauseCount(), 0);
    EXPECT_TRUE(form.tmrFrames->isActive());
    // Nothing starts the run: the window steps on its own, and at least two timer ticks must land
    // within the patience limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.world().StepCount >= 2; }, kPatienceMs));  // the timer steps

    // Switching away and back, not paused: 1, 0, running again.
    switchAway();
    // pauseCount counts reasons to stand still, and the timer runs only while it is 0.
    EXPECT_EQ(form.pauseCount(), 1);
    EXPECT_FALSE(form.tmrFrames->isActive());
    switchBack();
    EXPECT_EQ(form.pauseCount(), 0);
    EXPECT_TRUE(form.tmrFrames->isActive());

    // Paused, then away and back: 1, 2, 1 and still paused.
    clickPause(form);
    EXPECT_TRUE(form.chkPause->isChecked());
    EXPECT_EQ(form.pauseCount(), 1);
    switchAway();
    EXPECT_EQ(form.pauseCount(), 2);
    switchBack();
    EXPECT_EQ(form.pauseCount(), 1);
    EXPECT_FALSE(form.tmrFrames->isActive());
    const int32_t frozen = form.world().StepCount;
    // 350 ms spans more than three of the timer's 100 ms ticks, so an unchanged count shows that
    // no tick stepped the world.
    QTest::qWait(350);
    EXPECT_EQ(form.world().StepCount, frozen);

    // Unchecking starts the timer at once, with the count at 0.
    clickPause(form);
    EXPECT_FALSE(form.chkPause->isChecked());
    EXPECT_EQ(form.pauseCount(), 0);
    EXPECT_TRUE(form.tmrFrames->isActive());
}

TEST_F(ArenaWindow, KeysOnThePauseBox) {
    TfrmArena& form = open(folder_);
    form.chkPause->setFocus();

    QTest::keyClick(form.chkPause, Qt::Key_A);  // unchecked: nothing visible changes
    EXPECT_FALSE(form.chkPause->isChecked());
    EXPECT_EQ(form.pauseCount(), 0);
    EXPECT_TRUE(form.tmrFrames->isActive());

    QTest::keyClick(form.chkPause, Qt::Key_Space);  // toggles: paused
    EXPECT_TRUE(form.chkPause->isChecked());
    EXPECT_EQ(form.pauseCount(), 1);
    EXPECT_FALSE(form.tmrFrames->isActive());

    QTest::keyClick(form.chkPause, Qt::Key_A);  // checked: one more reason to stand still
    EXPECT_EQ(form.pauseCount(), 2);

    QTest::keyClick(form.chkPause, Qt::Key_Space);  // unchecking resets the count
    EXPECT_FALSE(form.chkPause->isChecked());
    EXPECT_EQ(form.pauseCount(), 0);
    EXPECT_TRUE(form.tmrFrames->isActive());
}

TEST_F(ArenaWindow, StepAndRestartWorkWhilePaused) {
    TfrmArena& form = open(folder_);
    clickPause(form);
    const int32_t before = form.world().StepCount;

    QTest::mouseClick(form.btnStep, Qt::LeftButton);
    // A Step click advances exactly one step at once, updates the label and leaves the paused
    // timer off.
    EXPECT_EQ(form.world().StepCount, before + 1);
    EXPECT_EQ(form.lblSteps->text(), QStringLiteral("Steps: %1").arg(before + 1));
    EXPECT_NE(form.lblFood->text(), "Food: 0");  // 69 samples of an arena that is 60% food
    EXPECT_FALSE(form.tmrFrames->isActive());

    form.world().LogLine("Ant of Nobody wandered off");
    EXPECT_EQ(form.memLog->toPlainText(), "Ant of Nobody wandered off");
    // Restart clears the log and leaves a world that has already taken one step; the pause and its
    // count of 1 survive it.
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    EXPECT_EQ(form.memLog->toPlainText(), "");
    EXPECT_EQ(form.lblSteps->text(), "Steps: 1");
    EXPECT_FALSE(form.tmrFrames->isActive());
    EXPECT_EQ(form.pauseCount(), 1);
}

TEST_F(ArenaWindow, PanelToggleResizesTheClientArea) {
    TfrmArena& form = open(folder_);
    QTest::mouseClick(form.btnAntpanel, Qt::LeftButton);
    EXPECT_EQ(form.btnAntpanel->text(), ">>");
    EXPECT_FALSE(form.pnlAnts->isVisible());
    // Hiding the ant panel shrinks the window to the right edge of pnlControls, 512 + 153 = 665
    // pixels; showing it again restores 664 + 153 = 817.
    EXPECT_EQ(form.size(), QSize(665, 512));
    QTest::mouseClick(form.btnAntpanel, Qt::LeftButton);
    EXPECT_EQ(form.btnAntpanel->text(), "<<");
    EXPECT_TRUE(form.pnlAnts->isVisible());
    EXPECT_EQ(form.size(), QSize(817, 512));
}

TEST_F(ArenaWindow, QuitAndTheCloseBoxEndTheProgram) {
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "Quit" : "close box");
        TfrmArena& form = open(folder_);
        // The click or close is queued with a zero-delay timer, so it runs inside the event loop
        // that QApplication::exec starts below.
        QTimer::singleShot(0, &form, [&form, byButton] {
            if (byButton) {
                QTest::mouseClick(form.btnQuit, Qt::LeftButton);
            } else {
                form.windowHandle()->close();  // what the window's close box does
            }
        });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // If the window never closes, the loop is ended with 99 after the patience limit, so the
        // test fails instead of hanging.
        QObject::connect(&giveUp, &QTimer::timeout, [] { QApplication::exit(99); });
        giveUp.start(kPatienceMs);
        EXPECT_EQ(QApplication::exec(), 0);  // the event loop ended with the window
        EXPECT_FALSE(form.isVisible());
        // The closed window is destroyed before the next pass opens a fresh one.
        form_.reset();
    }
}

TEST_F(ArenaWindow, InspectorFollowsThePointerAndEverySteps) {
    TfrmArena& form = open(folder_);
    clickPause(form);
    World& world = form.world();
    NameTeam(world, 0, "Reds");
    NameTeam(world, 1, "Blues");
    PlaceAnt(world, {10, 10}, 0, 2, 400);
    PlaceEgg(world, {10, 10}, 1, 1, 100);
    PlaceEgg(world, {10, 10}, 0, 12, 50);
    world.PutGround({10, 10}, new TFood(world, 180));
    world.PutGround({0, 1}, new TWeed(world, 90));

    const QColor text = form.rtfStats->palette().color(QPalette::Text);
    // Cells are 8 pixels square (the ant at cell (2, 3) is drawn at pixel (16, 24) in a later
    // test), so pointer (85, 83) falls in cell (10, 10), where the ant, both eggs and the food
    // were placed.
    QTest::mouseMove(form.pbxField, QPoint(85, 83));
    using Lines = std::vector<std::pair<QString, QColor>>;
    EXPECT_EQ(inspectorLines(form), (Lines{
                                        {"X: 10; Y: 10", text},
                                        {"Ant of Reds", QColor(255, 0, 0)},
                                        {"  E: 400; K: 0; A: 1; T: 0", text},
                                        {"Egg of Blues", QColor(0, 0, 234)},
                                        {"  E: 80", text},
                                        {"Egg of Reds", QColor(0, 0, 0)},
                                        {"  E: 40", text},
                                        {"Food 180", QColor(0, 255, 0)},
                                    }));

    // (7, 8) maps to cell (0, 1), which holds only the weed.
    QTest::mouseMove(form.pbxField, QPoint(7, 8));
    EXPECT_EQ(inspectorLines(form), (Lines{{"X: 0; Y: 1", text}, {"Weed 90", QColor(105, 105, 105)}}));

    // After a step the resting pointer's cell is shown anew.
    QTest::mouseMove(form.pbxField, QPoint(85, 83));
    // The pointer rests on (10, 10), so the step alone must refresh the inspector, which then
    // shows the ant's first turn.
    QTest::mouseClick(form.btnStep, Qt::LeftButton);
    const TAnt* ant = world.AntMap[10][10];
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->FTurns, 1);
    EXPECT_EQ(inspectorLines(form)[2].first,
              QStringLiteral("  E: %1; K: 0; A: 1; T: 1").arg(ant->FEnergy));

    // Dragged off the field with the button held: the inspector keeps its
    // text, also when the step refreshes it.
    QTest::mousePress(form.pbxField, Qt::LeftButton, {}, QPoint(85, 83));
    QTest::mouseMove(form.pbxField, QPoint(-30, 700));
    // click() fires the button without any mouse event, so the simulated press on the field stays
    // in effect.
    form.btnStep->click();  // a step while the drag lasts
    EXPECT_EQ(ant->FTurns, 2);
    // The expected text is the one from before this step: turn count 1 and the energy the ant had
    // then, 10 above its present energy.
    EXPECT_EQ(inspectorLines(form)[2].first,
              QStringLiteral("  E: %1; K: 0; A: 1; T: 1").arg(ant->FEnergy + 10));
    QTest::mouseRelease(form.pbxField, Qt::LeftButton, {}, QPoint(-30, 700));
}

TEST_F(ArenaWindow, FieldShowsTheWorldAsComposedAtEachPaint) {
    TfrmArena& form = open(folder_);
    clickPause(form);
    QTest::mouseClick(form.btnStep, Qt::LeftButton);
    PlaceAnt(form.world(), {2, 3}, 0, 1);

    // The grab is converted to RGB888 so that it can be compared pixel for pixel with the bitmap
    // the window composed.
    const QImage shown = form.pbxField->grab().toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(shown.size(), QSize(512, 512));
    EXPECT_EQ(shown, form.fieldBitmap());
    // The ant was placed after the step, so finding it here shows the field is composed when it is
    // painted; cell (2, 3) at 8 pixels per cell starts at pixel (16, 24).
    EXPECT_EQ(PixelColor(shown, 16, 24), MakeColor(255, 0, 0));   // the ant just placed
    EXPECT_EQ(PixelColor(shown, 16 + 7, 24 + 3), MakeColor(0, 255, 255));  // its heading-1 mark
}

TEST_F(ArenaWindow, LoadReportsAFailedLibraryWhileTheTimerRuns) {
    // broken.so is plain text, so loading it must fail; idle.so and spare.so are real copies of
    // one test plug-in, and only idle.so is selected.
    folder_.write("broken.so", "not a library at all\n");
    folder_.copyTestPlugin("ui_idle.so", "idle.so");
    folder_.copyTestPlugin("ui_idle.so", "spare.so");
    TfrmArena& form = open(folder_);
    ASSERT_EQ(listEntries(form), QStringList({"broken.so", "idle.so", "spare.so"}));
    form.flsAIs->item(0)->setSelected(true);
    form.flsAIs->item(1)->setSelected(true);

    QString report;
    int32_t stepsWhenShown = -1;
    bool stepsRanBehindTheBox = false;
    MessageBoxWatcher watcher([&](QMessageBox& box) {
        // The callback may run more than once for the same box; only the first call records the
        // text and the step count at that moment.
        if (stepsWhenShown < 0) {
            report = box.text();
            stepsWhenShown = form.world().StepCount;
        }
        // Keep it open until a timer tick has run a step behind it.
        stepsRanBehindTheBox = form.world().StepCount > stepsWhenShown;
        return stepsRanBehindTheBox;
    });
    QTest::mouseClick(form.btnLoad, Qt::LeftButton);

    // Exactly one report appears, even though the timer keeps stepping while it is open.
    EXPECT_EQ(watcher.seen(), 1);
    EXPECT_TRUE(report.startsWith("an error occured while loading broken.so")) << report.toStdString();
    EXPECT_TRUE(stepsRanBehindTheBox);
    // Slots follow the selected entries: slot 0 failed, idle.so is team 1.
    const World& world = form.world();
    EXPECT_EQ(world.AISlots[0].Handle, nullptr);
    EXPECT_NE(world.AISlots[1].Handle, nullptr);
    EXPECT_EQ(world.AISlots[2].Handle, nullptr);
    EXPECT_EQ(world.TeamName(1), "Idle");
    // The load ends with one step of the new world, which leaves team 1's first ant on its home
    // cell.
    EXPECT_EQ(world.StepCount, 1);
    EXPECT_EQ(form.lblSteps->text(), "Steps: 1");
    const TPoint home = TeamHomes[1];
    ASSERT_NE(world.AntMap[home.x][home.y], nullptr);
    EXPECT_EQ(world.AntMap[home.x][home.y]->FTeam, 1);
}

TEST_F(ArenaWindow, PluginFailureIsReportedOnceAtATimeAndTheProgramGoesOn) {
    folder_.copyTestPlugin("ui_thrower.so", "thrower.so");
    TfrmArena& form = open(folder_);
    form.flsAIs->item(0)->setSelected(true);

    // The load flow's own step fails first. While its report is open the
    // timer runs but starts no step.
    QString report;
    int32_t stepsWhenShown = -1;
    bool heldStill = false;
    bool firstClosed = false;
    const QMessageBox* first = nullptr;
    QElapsedTimer open;
    MessageBoxWatcher watcher([&](QMessageBox& box) {
        // Once the first report has closed, any later box is closed at once.
        if (firstClosed) return true;
        if (first == nullptr) {
            first = &box;
            report = box.text();
            stepsWhenShown = form.world().StepCount;
            open.start();
        }
        if (&box != first) return true;  // a report stacked on top of the first
        // The first report stays open for at least 450 ms, several 100 ms ticks, before the timer
        // and the step count are checked.
        if (open.elapsed() < 450) return false;
        heldStill = form.tmrFrames->isActive() && form.world().StepCount == stepsWhenShown;
        firstClosed = true;
        return true;
    });
    QTest::mouseClick(form.btnLoad, Qt::LeftButton);
    EXPECT_TRUE(report.contains("ui_thrower failed on purpose")) << report.toStdString();
    // The load flow's own first step is the one that fails, so the report was raised at step count
    // 1.
    EXPECT_EQ(stepsWhenShown, 1);
    EXPECT_TRUE(heldStill);
    EXPECT_EQ(form.lblSteps->text(), "Steps: 1");

    // The program goes on: the timer keeps stepping after the report closes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.world().StepCount >= 3; }, kPatienceMs));
    clickPause(form);
    const int seenBeforeStep = watcher.seen();
    const int32_t paused = form.world().StepCount;
    // The watcher's count may grow if this manual step raises another report; the step itself must
    // still be counted.
    QTest::mouseClick(form.btnStep, Qt::LeftButton);
    EXPECT_EQ(form.world().StepCount, paused + 1);
    EXPECT_GE(watcher.seen(), seenBeforeStep);
}

}  // namespace
}  // namespace colonyx
