/*
 * The main window's start-up and close handling. The constructor builds the UI, the communication
 * objects and the three window states, wires every button, starts in the showcase state and reads
 * the settings. finalInit must be called after that: it shows a loading window and the progress
 * bar while the plug-ins fill the catalogue, then starts the USB monitor. closeEvent refuses to
 * close while an operation runs or while the user keeps unsaved changes.
 */
#include "core.h"
#include "ui_core.h"

#include "appglobals.h"
#include "kcorestateconfc.h"
#include "kcorestateconfn.h"
#include "kcorestateshowcase.h"
#include "kinputguard.h"
#include "startrect.h"
#include "tile_adjuster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

core::core(const QRect &start, QWidget *parent, const Links &links)
    : QMainWindow(parent)
    , settings(QCoreApplication::applicationDirPath() + QStringLiteral("/zvrcfg.ini"),
               QSettings::IniFormat)
{
    ui = new Ui::core;
    pbar_timer = new QTimer();

    create_communication(links);
    adjuster = new tile_adjuster();
    showcase_state = new KCoreStateShowcase(this);
    confn_state = new KCoreStateConfN(this);
    confc_state = new KCoreStateConfC(this);

    ui->setupUi(this);
    input_guard = new KInputGuard(this, this);

    ui->device_addr->hide();
    ui->my_version->setText(program_version);
    ui->pbar->hide();
    ui->pbar->setTextVisible(false);

    QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    // The adjuster watches the scroll bar and signals later shows and hides, connected in
    // setup_connections. The current visibility is applied once here by hand.
    bar->installEventFilter(adjuster);
    if (bar->isVisible())
        adjust_to_show();
    else
        adjust_to_hide();

    // Each device page receives this animation in plugin_loaded. It moves the bar's value over
    // 2000 ms.
    pbar_animation.setTargetObject(ui->pbar);
    pbar_animation.setPropertyName("value");
    pbar_animation.setDuration(2000);

    showcase_state->updateVisualElements();
    // The showcase state paints the window first and is the state in force from the start.
    state = showcase_state;

    pbar_timer->setInterval(2000);

    setup_connections();

    // Set before read_settings runs, so the settings group name is ready when the settings are
    // read.
    settings_group = QStringLiteral("ZVR_Config");
    setMinimumSize(start.size());
    read_settings();
}

void core::setup_connections()
{
    // Stopping the timer on its first timeout makes it fire once. This connection is made before
    // pbar_timeout's, so the timer has already stopped when pbar_timeout runs.
    connect(pbar_timer, &QTimer::timeout, pbar_timer, &QTimer::stop);
    connect(ui->pbar, &QProgressBar::valueChanged, this, &core::pbar_changed);
    connect(pbar_timer, &QTimer::timeout, this, &core::pbar_timeout);

    connect(ui->read_eeprom_btn, &QPushButton::clicked, this, &core::read_eeprom_click);
    connect(ui->write_eeprom_btn, &QPushButton::clicked, this, &core::write_eeprom_click);
    connect(ui->read_config_btn, &QPushButton::clicked, this, &core::read_config_click);
    connect(ui->write_config_btn, &QPushButton::clicked, this, &core::write_config_click);
    connect(ui->compare_btn, &QPushButton::clicked, this, &core::compare_click);
    connect(ui->compare_to_file_btn, &QPushButton::clicked, this, &core::compare_file_click);
    connect(ui->compare_to_device_btn, &QPushButton::clicked, this, &core::compare_device_click);
    connect(ui->exit_btn, &QPushButton::clicked, this, &core::exit_btn_click);
    connect(ui->back_btn, &QPushButton::clicked, this, &core::back_btn_click);
    connect(ui->settings_btn, &QPushButton::clicked, this, &core::settings_btn_click);
    connect(ui->advanced_btn, &QPushButton::clicked, this, &core::advanced_btn_click);
    connect(ui->reset_defaults_btn, &QPushButton::clicked, this, &core::reset_defaults_btn_click);
    connect(ui->upgrade_btn, &QPushButton::clicked, this, &core::upgrade_btn_click);
    connect(ui->set_number_btn, &QPushButton::clicked, this, &core::set_number_btn_click);
    connect(ui->read_bin_file_btn, &QPushButton::clicked, this, &core::read_bin_file_btn_click);
    connect(ui->write_bin_file_btn, &QPushButton::clicked, this, &core::write_bin_file_btn_click);

    connect(adjuster, &tile_adjuster::shown, this, &core::adjust_to_show);
    connect(adjuster, &tile_adjuster::hidden, this, &core::adjust_to_hide);

    setup_communication();
}

void core::finalInit()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1200×700 area stands in for the screen geometry.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1200, 700);
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    loading_window = new QWindow();
    loading_window->setGeometry(loading_rect(area, caption));
    loading_window->show();

    // plugin_loaded raises the value by one for each model it handles, even one that yields no
    // page.
    ui->pbar->setRange(0, 20);
    ui->pbar->setValue(0);
    ui->pbar->show();

    QElapsedTimer clock;
    clock.start();
    load(qApp);
    qDebug() << "[core::core]" << "plugins loading:" << clock.elapsed() / 1000.0 << "s";
    // group_tiles is still empty when no plug-in produced a group tile.
    if (group_tiles.isEmpty()) {
        // The catalogue stays empty; where the plug-ins were looked for is
        // the first thing to check.
        qDebug() << "[core::finalInit]" << "no device plug-in found in"
                 << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins"));
    }

    ui->pbar->setFormat(QString());
    ui->pbar->hide();

    // The pointer is reset to null so that nothing refers to the deleted window afterwards.
    delete loading_window;
    loading_window = nullptr;

    // The stretch is added after every tile, so the tiles pack at the top of the catalogue.
    ui->showcase_all_lay->addStretch();

    // Started only once the catalogue's devices and group tiles exist, which the model and group
    // look-ups search.
    start_usb_monitor();
}

void core::closeEvent(QCloseEvent *event)
{
    // A device operation keeps the window alive through processEvents; closing
    // it then would tear down the endpoint the operation is using.
    if (busy || check_unsaved()) {
        // check_unsaved returns true when the user declines to drop the changes, so the window
        // stays open.
        event->ignore();
        return;
    }
    event->accept();
}
