// The round key window (TForm1): the ten station buttons, the progress label and the banner.
#pragma once

#include "core/Route.h"
#include "mainwindow/ArcCaption.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace activities {
class ActivityWindows;
}

namespace mainwindow {

class MarqueeLabel;

/// The round, border-less key window. It mirrors the route on its station buttons, the progress
/// label and the banner; a station button shows that station's window through the activity windows
/// and completes the station when the window closes.
class KeyWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyWindow)

public:
    explicit KeyWindow(activities::ActivityWindows& activities, QWidget* parent = nullptr);

    QLabel* keyPicture() const { return keyPicture_; }
    QLabel* progressLabel() const { return progressLabel_; }
    QLabel* mascotPicture() const { return mascotPicture_; }
    /// The station button 1 to 10.
    QPushButton* stationButton(int station) const {
        return stationButtons_[static_cast<std::size_t>(station - 1)];
    }
    QWidget* bannerPanel() const { return bannerPanel_; }
    MarqueeLabel* banner() const { return banner_; }
    QPushButton* exitButton() const { return exitButton_; }
    QTimer* bannerTimer() const { return bannerTimer_; }

    /// The text the banner refills itself with.
    const QString& marqueeText() const { return marqueeText_; }
    const core::StationRoute& route() const { return route_; }
    const ArcGeometry& arc() const { return arc_; }

    /// One banner step: the text loses its first character and refills at 60 characters.
    void stepBanner();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void shapeWindow();
    void buildFace();
    /// Shows the station's window modally and completes the station when it closes. A section that
    /// cannot be loaded has been reported by the reader; the route stays where it was.
    void openStation(int station);
    void showRoute();
    void paintArcCaption(QPainter& painter, bool active) const;

    activities::ActivityWindows& activities_;
    core::StationRoute route_;
    ArcGeometry arc_;
    QString marqueeText_;

    QLabel* keyPicture_ = nullptr;                                  // Image1
    QLabel* progressLabel_ = nullptr;                               // Label5
    QLabel* mascotPicture_ = nullptr;                               // Image2
    std::array<QPushButton*, core::StationCount> stationButtons_{}; // BitBtn1 to BitBtn10
    QWidget* bannerPanel_ = nullptr;                                // Panel1
    MarqueeLabel* banner_ = nullptr;                                // Label6
    QPushButton* exitButton_ = nullptr;                             // Button1
    QTimer* bannerTimer_ = nullptr;                                 // Timer1
};

} // namespace mainwindow
