#pragma once

// The program's one window, TfrmArena: the field at the left, the counters,
// the cell inspector, the event log and the buttons in the middle column, and
// the plug-in list in a column at the right that can be hidden. It owns the
// world; the picture, the inspector lines and the pause rules live outside
// the widgets (field_renderer, cell_inspector, pause_logic).

#include <exception>
#include <optional>
#include <string>

#include <QImage>
#include <QMessageBox>
#include <QWidget>

#include "pause_logic.h"
#include "plugin_loader.h"
#include "world.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;

namespace colonyx {

class FieldBox;

class TfrmArena : public QWidget {
public:
    // Lists the plug-ins of `pluginFolder` (the program's own folder unless a
    // test points it elsewhere) once, now.
    explicit TfrmArena(std::string pluginFolder = ProgramFolder(), QWidget* parent = nullptr);
    ~TfrmArena() override;
    TfrmArena(const TfrmArena&) = delete;
    TfrmArena& operator=(const TfrmArena&) = delete;

    // The controls; the window owns them.
    QTimer* tmrFrames = nullptr;
    QFrame* pnlControls = nullptr;
    QPushButton* btnStart = nullptr;
    FieldBox* pbxField = nullptr;
    QLabel* lblSteps = nullptr;
    QTextEdit* rtfStats = nullptr;
    QCheckBox* chkPause = nullptr;
    QPushButton* btnStep = nullptr;
    QPlainTextEdit* memLog = nullptr;
    QLabel* lblFood = nullptr;
    QPushButton* btnAntpanel = nullptr;
    QPushButton* btnQuit = nullptr;
    QFrame* pnlAnts = nullptr;
    QListWidget* flsAIs = nullptr;
    QPushButton* btnLoad = nullptr;

    // Handlers, named after the control and the event.
    void FormShow();
    void FormActivate() { pause_.FormActivate(); }
    void FormDeactivate() { pause_.FormDeactivate(); }
    void chkPauseClick();
    void chkPauseKeyPress();
    void btnStepClick() { tmrFramesTimer(); }
    void btnStartClick();
    void btnLoadClick();
    void btnAntpanelClick();
    void btnQuitClick() { close(); }
    // One step, then the captions, the picture and the inspector.
    void tmrFramesTimer();
    // Composes the arena into FFieldBitmap (the field box then copies it).
    void pbxFieldPaint();
    // The inspector for the cell under field pixel (x, y); a pixel outside the
    // field (a drag that left it) leaves the inspector as it was.
    void pbxFieldMouseMove(int x, int y);
    // Appends one line to the event log view.
    void LogLine(const std::string& text);

    World& world() { return world_; }
    const QImage& fieldBitmap() const { return FFieldBitmap; }
    int32_t pauseCount() const { return pause_.PauseCount(); }
    const std::string& pluginFolder() const { return folder_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void createControls();
    void applicationStateChanged(Qt::ApplicationState state);
    void startFrames();
    void stepShown(const StepResult& result);
    void fitClientArea();
    void fillPluginList();
    void showMessage(QMessageBox::Icon icon, const QString& text);
    void reportFailure(const std::exception_ptr& failure);

    std::string folder_;
    World world_;
    PauseLogic pause_;
    QImage FFieldBitmap;
    std::optional<QPoint> lastPointer_;  // over the field, for the refresh after each step
    int failureReportsOpen_ = 0;          // while above 0 the timer starts no step
    bool applicationActive_ = false;
};

}  // namespace colonyx
