/*
 * Builds and drives the arena window. The field picture sits on the left, a column holds the
 * captions, cell inspector, log and buttons, and a second column lists the plug-in files in the
 * folder. A timer steps the world every 100 ms. The world's step callback then updates the
 * captions, repaints the field and refreshes the inspector for the cell under the pointer, and its
 * log listener appends lines to memLog. pause_ starts and stops the timer through the two actions
 * it is given. A failure thrown from a step or from loading is shown in a modal box, and the
 * frames are held back while it is open.
 */
#include "arena_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "cell_inspector.h"
#include "field_box.h"
#include "field_renderer.h"
#include "plugin_failure.h"
#include "plugin_list.h"
#include "text_decode.h"

namespace colonyx {

namespace {

constexpr int FrameIntervalMs = 100;
constexpr int ClientHeight = FieldPixels;   // 512
constexpr int ColumnWidth = 153;            // both control columns
constexpr int ListEntryHeight = 16;
constexpr int FontPixelSize = 11;           // an 8-point font on a 96-dpi screen

QString stepsCaption(int32_t step) { return QStringLiteral("Steps: %1").arg(step); }
QString foodCaption(int32_t food) { return QStringLiteral("Food: %1").arg(food); }
QColor toQColor(TColor c) { return QColor(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c))); }

// The system's sans-serif face at the small size the layout was made for.
QFont windowFont() {
    // The style hint lets Qt fall back to some sans-serif face when no family of this name exists.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixelSize);
    return font;
}

QFrame* makePanel(QWidget* parent, const QRect& geometry, const QColor& color) {
    auto* panel = new QFrame(parent);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    // Without auto-fill, the palette's window colour would not be painted.
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QRect& geometry, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    // A button that is not auto-default does not become the default button when it takes the
    // focus.
    button->setAutoDefault(false);
    return button;
}

// Read-only text on the panel's background, in the window-text colour.
void blendIntoPanel(QAbstractScrollArea* box, const QColor& panelColor) {
    box->setFrameShape(QFrame::NoFrame);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, panelColor);
    // The text takes the window-text colour, so the read-only box reads like a label on the panel.
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    box->setPalette(palette);
    // Strong focus keeps the box reachable by Tab and by click, as the tab order below expects.
    box->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace

// pause_ gets two actions: one starts the frames and the other stops the timer. The controls must
// exist before FormCreate, which writes to memLog and fills flsAIs.
TfrmArena::TfrmArena(std::string pluginFolder, QWidget* parent)
    : QWidget(parent),
      folder_(std::move(pluginFolder)),
      pause_([this] { startFrames(); }, [this] { tmrFrames->stop(); }) {
    createControls();
    FormCreate();
}

TfrmArena::~TfrmArena() {
    // FormDestroy: nothing may reach the controls once they start to go.
    tmrFrames->stop();
    // With the step callback and the log listener cleared, anything the world still does while the
    // window is torn down cannot reach a widget.
    world_.onStepCompleted = nullptr;
    world_.log.SetListener({});
}

void TfrmArena::createControls() {
    setObjectName(QStringLiteral("frmArena"));
    setWindowTitle(QStringLiteral("Colonyx v2"));
    setFont(windowFont());
    // The application-workspace colour of the panels.
    const QColor workspace = palette().color(QPalette::Dark);

    tmrFrames = new QTimer(this);
    tmrFrames->setObjectName(QStringLiteral("tmrFrames"));
    tmrFrames->setInterval(FrameIntervalMs);

    // The field covers x 0..511, the control column starts at 512 and the plug-in column at 664,
    // all 512 pixels high.
    pnlControls = makePanel(this, QRect(512, 0, ColumnWidth, ClientHeight), workspace);
    pnlControls->setObjectName(QStringLiteral("pnlControls"));

    btnStart = makeButton(pnlControls, QRect(8, 448, 137, 25), QStringLiteral("Restart"));
    btnStart->setObjectName(QStringLiteral("btnStart"));

    pbxField = new FieldBox(FFieldBitmap, this);
    pbxField->setObjectName(QStringLiteral("pbxField"));
    pbxField->setGeometry(0, 0, FieldPixels, FieldPixels);

    lblSteps = makeLabel(pnlControls, QRect(1, 1, 152, 16), stepsCaption(0));
    lblSteps->setObjectName(QStringLiteral("lblSteps"));

    rtfStats = new QTextEdit(pnlControls);
    rtfStats->setObjectName(QStringLiteral("rtfStats"));
    rtfStats->setGeometry(1, 28, 152, 85);
    rtfStats->setReadOnly(true);
    rtfStats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfStats->setLineWrapMode(QTextEdit::NoWrap);
    rtfStats->document()->setDocumentMargin(0);
    blendIntoPanel(rtfStats, workspace);
    // A placeholder until the pointer first moves over the field.
    rtfStats->setPlainText(QStringLiteral("X: 0; Y: 0"));

    chkPause = new QCheckBox(QStringLiteral("Pause"), pnlControls);
    chkPause->setObjectName(QStringLiteral("chkPause"));
    chkPause->setGeometry(8, 420, 137, 17);

    btnStep = makeButton(pnlControls, QRect(64, 416, 81, 25), QStringLiteral("Step"));
    btnStep->setObjectName(QStringLiteral("btnStep"));

    memLog = new QPlainTextEdit(pnlControls);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setGeometry(1, 312, 152, 105);
    memLog->setReadOnly(true);
    // Read-only, yet selectable so that log lines can be copied.
    memLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    blendIntoPanel(memLog, workspace);

    lblFood = makeLabel(pnlControls, QRect(1, 14, 152, 16), foodCaption(0));
    lblFood->setObjectName(QStringLiteral("lblFood"));

    btnAntpanel = makeButton(pnlControls, QRect(120, 479, 25, 25), QStringLiteral("<<"));
    btnAntpanel->setObjectName(QStringLiteral("btnAntpanel"));

    btnQuit = makeButton(pnlControls, QRect(8, 480, 105, 25), QStringLiteral("Quit"));
    btnQuit->setObjectName(QStringLiteral("btnQuit"));

    pnlAnts = makePanel(this, QRect(664, 0, ColumnWidth, ClientHeight), workspace);
    pnlAnts->setObjectName(QStringLiteral("pnlAnts"));

    flsAIs = new QListWidget(pnlAnts);
    flsAIs->setObjectName(QStringLiteral("flsAIs"));
    flsAIs->setGeometry(0, 0, ColumnWidth, 473);
    flsAIs->setSelectionMode(QAbstractItemView::MultiSelection);  // a click toggles one entry
    flsAIs->setUniformItemSizes(true);

    btnLoad = makeButton(pnlAnts, QRect(8, 480, 137, 25), QStringLiteral("Load"));
    btnLoad->setObjectName(QStringLiteral("btnLoad"));

    // The button lies above the check box where their rectangles overlap.
    btnStep->raise();

    // An explicit tab order, from Restart through the first column to the plug-in list and Load.
    QWidget::setTabOrder(btnStart, rtfStats);
    QWidget::setTabOrder(rtfStats, chkPause);
    QWidget::setTabOrder(chkPause, btnStep);
    QWidget::setTabOrder(btnStep, memLog);
    QWidget::setTabOrder(memLog, btnAntpanel);
    QWidget::setTabOrder(btnAntpanel, btnQuit);
    QWidget::setTabOrder(btnQuit, flsAIs);
    QWidget::setTabOrder(flsAIs, btnLoad);
    btnStart->setFocus();

    connect(tmrFrames, &QTimer::timeout, this, [this] {
        // A failure report that is still open holds the frames back, so that a
        // plug-in failing on every turn cannot pile up reports.
        if (failureReportsOpen_ == 0) tmrFramesTimer();
    });
    connect(chkPause, &QCheckBox::toggled, this, [this] { chkPauseClick(); });
    chkPause->installEventFilter(this);
    connect(btnStep, &QPushButton::clicked, this, [this] { btnStepClick(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { btnQuitClick(); });
    connect(btnAntpanel, &QPushButton::clicked, this, [this] { btnAntpanelClick(); });
    connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    pbxField->onPaint = [this] { pbxFieldPaint(); };
    // The last pointer position is kept so that each completed step can refresh the inspector
    // without a mouse move; leaving the field forgets it.
    pbxField->onMouseMove = [this](QPoint at) {
        lastPointer_ = at;
        pbxFieldMouseMove(at.x(), at.y());
    };
    pbxField->onLeave = [this] { lastPointer_.reset(); };

    // Sizes the window to the visible controls once they all exist.
    fitClientArea();
}

void TfrmArena::FormCreate() {
    // One binding for both directions: a switch to another program and back
    // moves the pause count by exactly one each way.
    applicationActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });

    world_.log.SetRetain(false);  // memLog holds the lines
    // The second action empties memLog.
    world_.log.SetListener({[this](const std::string& line) { LogLine(line); }, [this] { memLog->clear(); }});
    world_.onStepCompleted = [this](const StepResult& result) { stepShown(result); };

    FFieldBitmap = MakeFieldBitmap();
    world_.GenerateNew();  // the world was seeded from the clock when it was made
    fillPluginList();
}

void TfrmArena::fillPluginList() {
    const QFontMetrics metrics(flsAIs->font());
    for (const std::string& name : ListPluginFiles(folder_)) {
        auto* item = new QListWidgetItem(DecodeText(name), flsAIs);
        // The raw bytes of the file name are kept with the entry, so Load opens that exact file
        // even if the displayed text differs from them.
        item->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()), ListEntryHeight));
    }
}

void TfrmArena::applicationStateChanged(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    // Repeated reports of the same state are ignored, so activate and deactivate strictly
    // alternate.
    if (active == applicationActive_) return;
    applicationActive_ = active;
    if (active) {
        FormActivate();
    } else {
        FormDeactivate();
    }
}

void TfrmArena::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events from the window system, such as a restore, do not start the frames; only the
    // program's own show does.
    if (!event->spontaneous()) FormShow();
}

void TfrmArena::FormShow() { startFrames(); }

void TfrmArena::startFrames() {
    // Calling start on a running timer would restart its interval, so the timer is only started
    // when it is stopped.
    if (!tmrFrames->isActive()) tmrFrames->start();
}

bool TfrmArena::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chkPause && event->type() == QEvent::KeyPress) {
        // Keys that type a character, as a key press; Tab moves the focus instead.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            chkPauseKeyPress();
        }
    }
    // The base result is returned, so the check box still receives the key.
    return QWidget::eventFilter(watched, event);
}

// Both handlers pass the check box's state to pause_, which decides how the frames change.
void TfrmArena::chkPauseClick() { pause_.chkPauseClick(chkPause->isChecked()); }

void TfrmArena::chkPauseKeyPress() { pause_.chkPauseKeyPress(chkPause->isChecked()); }

void TfrmArena::btnStartClick() {
    world_.GenerateNew();
    // Runs one step straight away, so the new arena is shown without waiting for the timer, even
    // when paused.
    tmrFramesTimer();
}

void TfrmArena::btnLoadClick() {
    std::vector<PluginFile> files;
    // Selected entries are taken in list order, each by its stored raw name.
    for (int row = 0; row < flsAIs->count(); ++row) {
        const QListWidgetItem* item = flsAIs->item(row);
        if (!item->isSelected()) continue;
        const QByteArray name = item->data(Qt::UserRole).toByteArray();
        files.push_back(PluginInFolder(folder_, name.toStdString()));
    }
    try {
        // Each failed load is reported in a modal box; the frames go on meanwhile.
        RunLoadFlow(world_, files, [this](const std::string& message) {
            showMessage(QMessageBox::Warning, DecodeText(message));
        });
    } catch (...) {
        // A throw from the flow leaves the other captions as they were; only the step count is
        // refreshed before the report.
        lblSteps->setText(stepsCaption(world_.StepCount));
        reportFailure(std::current_exception());
    }
}

void TfrmArena::btnAntpanelClick() {
    // isHidden reflects the explicit hide, so the panel and the arrow caption flip together.
    pnlAnts->setVisible(pnlAnts->isHidden());
    btnAntpanel->setText(pnlAnts->isHidden() ? QStringLiteral(">>") : QStringLiteral("<<"));
    fitClientArea();
}

// The width is the right edge of the rightmost visible control: 817 with both columns (664 + 153)
// and 665 with the plug-in column hidden (512 + 153).
void TfrmArena::fitClientArea() {
    int width = 0;
    for (const QWidget* control : {static_cast<QWidget*>(pbxField), static_cast<QWidget*>(pnlControls),
                                   static_cast<QWidget*>(pnlAnts)}) {
        if (!control->isHidden()) width = std::max(width, control->geometry().right() + 1);
    }
    setFixedSize(width, ClientHeight);
}

void TfrmArena::tmrFramesTimer() {
    try {
        world_.Step();  // stepShown runs when the step completes
    } catch (...) {
        // The step ended inside a plug-in: its count is shown, nothing else.
        lblSteps->setText(stepsCaption(world_.StepCount));
        reportFailure(std::current_exception());
    }
}

void TfrmArena::stepShown(const StepResult& result) {
    lblSteps->setText(stepsCaption(result.step));
    lblFood->setText(foodCaption(result.food));
    pbxField->repaint();  // composes and copies the picture before the step returns
    // Refreshes the inspector for a pointer that has not moved, since the cell's contents may have
    // changed with the step.
    if (lastPointer_) pbxFieldMouseMove(lastPointer_->x(), lastPointer_->y());
}

void TfrmArena::pbxFieldPaint() { RenderField(world_, FFieldBitmap); }

void TfrmArena::pbxFieldMouseMove(int x, int y) {
    const std::optional<TPoint> cell = CellAtPixel(x, y);
    // A pixel outside any cell leaves the last inspection on show.
    if (!cell) return;
    const QColor defaultColor = rtfStats->palette().color(QPalette::Text);
    rtfStats->clear();
    QTextCursor cursor(rtfStats->document());
    for (const InspectorLine& line : InspectCell(world_, *cell)) {
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat format;
        // Lines without a colour of their own use the box's normal text colour.
        format.setForeground(line.color ? toQColor(*line.color) : defaultColor);
        cursor.insertText(DecodeText(line.text) + QLatin1Char('\n'), format);
    }
}

void TfrmArena::LogLine(const std::string& text) { memLog->appendPlainText(DecodeText(text)); }

void TfrmArena::showMessage(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    // exec runs a nested event loop, so timer ticks still arrive while the box is open.
    box.exec();
}

void TfrmArena::reportFailure(const std::exception_ptr& failure) {
    // The count stays raised for as long as the box is open, and the frame timer skips steps while
    // it is above zero.
    ++failureReportsOpen_;
    showMessage(QMessageBox::Critical, DecodeText(DescribeFailure(failure)));
    --failureReportsOpen_;
}

}  // namespace colonyx
