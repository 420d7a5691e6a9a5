// TForm1: the round key window with the ten station buttons, the progress label and the banner.
#pragma once

#include "ArcCaption.h"
#include "Route.h"

#include <QWidget>
#include <array>

class MarqueeLabel;
class QLabel;
class QPushButton;
class QTimer;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

/// The activity windows the stations show; the shell builds them before the main window.
struct ActivityWindows {
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;
};

class TForm1 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(ActivityWindows activities, QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;        ///< the key
    QLabel* Label5 = nullptr;        ///< the progress label
    QLabel* Image2 = nullptr;        ///< the mascot
    std::array<QPushButton*, core::StationCount> BitBtn{}; ///< BitBtn1 to BitBtn10 (index 0 is BitBtn1)
    QWidget* Panel1 = nullptr;       ///< the banner's frame
    MarqueeLabel* Label6 = nullptr;  ///< the banner text
    QPushButton* Button1 = nullptr;  ///< "Выход"
    QTimer* Timer1 = nullptr;        ///< the banner's 50 ms step

    /// The text the banner refills itself with.
    const QString& MarqueeText() const { return marqueeText_; }
    const core::StationRoute& route() const { return route_; }
    const ArcGeometry& arc() const { return arc_; }

    void BitBtn1Click() { StationClick(1); }
    void BitBtn2Click() { StationClick(2); }
    void BitBtn3Click() { StationClick(3); }
    void BitBtn4Click() { StationClick(4); }
    void BitBtn5Click() { StationClick(5); }
    void BitBtn6Click() { StationClick(6); }
    void BitBtn7Click() { StationClick(7); }
    void BitBtn8Click() { StationClick(8); }
    void BitBtn9Click() { StationClick(9); }
    void BitBtn10Click() { StationClick(10); }
    void Button1Click();
    /// One banner step: the text loses its first character and refills at 60 characters.
    void Timer1Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void shapeWindow();
    void buildFace();
    /// Shows station k's activity modally and completes the station when it closes. A section that
    /// cannot be loaded throws, leaving the route where it was.
    void StationClick(int k);
    void showRoute();
    void PaintArcCaption(QPainter& painter, bool active) const;

    ActivityWindows activities_;
    core::StationRoute route_;
    ArcGeometry arc_;
    QString marqueeText_;
};
