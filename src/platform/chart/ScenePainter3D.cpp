#include "platform/chart/ScenePainter3D.h"

#include "platform/chart/CategoryLabels.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ColumnReduction.h"
#include "platform/chart/HitMap.h"
#include "platform/chart/LabelPlacer.h"
#include "platform/chart/PaintKit.h"
#include "platform/chart/Projection3D.h"
#include "platform/chart/SeriesView.h"
#include "platform/chart/ValueTicks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::chart {

namespace {

constexpr double kSceneWidth = 1.0;
constexpr double kMostDepth = 0.8;
constexpr double kLeastRowDepth = 0.1;
constexpr double kBarShare = 0.76;     // of a point's width taken by its bar
constexpr double kBlockDepth = 0.72;   // of a series' row taken by its bars, steps and areas
constexpr double kRibbonDepth = 0.6;   // of a row taken by a ribbon
constexpr double kRibbonThickness = 0.025;  // of the scene's height
constexpr double kPixelsPerBlock = 1.5;
constexpr int kMostNameLines = 3;  // a point name broken at its blanks
// Where a point name finds no room: the rows below its place it tries, and
// the sizes it is tried at, down to one still read with ease.
constexpr int kNameRows = 3;
constexpr double kNameShrinks[] = {1.0, 0.85, 0.7};
constexpr double kSmallestNamePoints = 6.0;

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(const Vec3& v) {
    const double length = std::sqrt(Dot(v, v));
    return length > 0.0 ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{0, 0, 1};
}

// The smallest convex polygon round the points (Andrew's monotone chain).
QPolygonF ConvexHull(std::vector<QPointF> points) {
    std::sort(points.begin(), points.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const QPointF& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// A value the scene draws at: the point's own, or for a block of points
// its first and last extreme in the order they came.
struct ScenePoint {
    double x;
    double value;
};

class ScenePainter {
public:
    ScenePainter(const PaintKit& kit, const ChartModel& chart, const SeriesView& view)
        : kit_(kit), chart_(chart), view_(view), plot_(chart.Plot()), type_(chart.ChartType()),
          ticks_(MakeValueTicks(chart.Plot().Axis(kAxisY).ValueScale().Limits())),
          light_(Normalised({-0.25, 0.65, 0.72})) {
        const int points = std::max(1, view.PointCount());
        const int rows = std::max(1, view.SeriesCount());
        rowDepth_ = std::min(std::max(kSceneWidth / points, kLeastRowDepth), kMostDepth / rows);
        size_ = {kSceneWidth, 0.6, rowDepth_ * rows};
    }

    void Paint(const QRectF& region) {
        region_ = region;
        if (!Layout()) return;
        BuildBlocks();
        PaintWalls();
        PaintSeries();
        PaintAxisLabels();
        PaintTitles();
        PaintPointLabels();
    }

private:
    // --- Layout -------------------------------------------------------------

    bool Layout() {
        const ChartAxis& x = plot_.Axis(kAxisX);
        const ChartAxis& y = plot_.Axis(kAxisY);
        const ChartAxis& z = plot_.Axis(kAxisZ);
        xFont_ = kit_.Font(x.Labels().First().Font());
        yFont_ = kit_.Font(y.Labels().First().Font());
        zFont_ = kit_.Font(z.Labels().First().Font());
        showX_ = !x.Scale().Hide();
        showY_ = !y.Scale().Hide();
        showZ_ = !z.Scale().Hide();
        gap_ = kit_.Px(5);

        const double pad = kit_.Px(6);
        double left = pad, right = pad, top = pad + kit_.Metrics(yFont_).height() / 2, bottom = pad;
        if (showY_) {
            const QFontMetricsF metrics = kit_.Metrics(yFont_);
            double widest = 0;
            for (const QString& text : ticks_.texts) widest = std::max(widest, metrics.horizontalAdvance(text));
            left += widest + 2 * gap_;
        }
        left += TitleHeight(y);
        if (showX_) {
            // Room for names broken onto lines where the front edge leaves
            // them less than their width (the edge takes most of the room's
            // width, less as the scene turns).
            const double slot = region_.width() * 0.6 / std::max(1, view_.PointCount());
            const int lines = WrappedLines(kit_, view_, xFont_, slot - kit_.Px(4), kMostNameLines);
            // Names too wide for their room even broken stand in two rows,
            // every other one lower.
            nameRows_ = SomeNameOverflows(kit_, view_, xFont_, slot - kit_.Px(4), kMostNameLines) ? 2 : 1;
            bottom += (lines + nameRows_ - 1) * kit_.Metrics(xFont_).height() + 2 * gap_;
        }
        bottom += TitleHeight(x);
        // Series names stand beside the floor's side edge nearest the viewer.
        Projection3D probe(plot_.View3D().Rotation(), plot_.View3D().Elevation(), size_);
        const double nearX = probe.XComesForward() ? size_.x : 0.0;
        zOnRight_ = probe.Project({nearX, 0, size_.z / 2}).x() >= probe.Project({size_.x / 2, 0, size_.z / 2}).x();
        double zRoom = 0.0;
        if (showZ_ && view_.SeriesCount() > 0) {
            const QFontMetricsF metrics = kit_.Metrics(zFont_);
            for (int series = 0; series < std::min(view_.SeriesCount(), 200); ++series)
                zRoom = std::max(zRoom, metrics.horizontalAdvance(view_.SeriesName(series)));
            zRoom = std::min(zRoom, region_.width() * 0.22) + 2 * gap_;
        }
        (zOnRight_ ? right : left) += zRoom;
        zRoom_ = zRoom;
        bottom += TitleHeight(z) > 0 && !showX_ ? TitleHeight(z) : 0;

        const QRectF fit = region_.adjusted(left, top, -right, -bottom);
        if (fit.width() < kit_.Px(20) || fit.height() < kit_.Px(20)) return false;
        // The scene's height follows the room's shape, so a tall chart
        // stands tall and a wide one lies wide.
        size_.y = std::clamp(0.85 * fit.height() / fit.width() * size_.x, 0.35, 1.4);
        projection_.emplace(plot_.View3D().Rotation(), plot_.View3D().Elevation(), size_);
        std::vector<Vec3> corners;
        for (double cx : {0.0, size_.x})
            for (double cy : {0.0, size_.y})
                for (double cz : {0.0, size_.z}) corners.push_back({cx, cy, cz});
        projection_->FitTo(corners, fit);
        backZ_ = projection_->ZComesForward() ? 0.0 : size_.z;
        sideX_ = projection_->XComesForward() ? 0.0 : size_.x;
        return true;
    }

    double TitleHeight(const ChartAxis& axis) const {
        if (axis.Scale().Hide() || QStringView(axis.Title().Text()).trimmed().isEmpty()) return 0.0;
        return kit_.Metrics(kit_.Font(axis.Title().Font())).height() + gap_;
    }

    // --- Scene figures --------------------------------------------------------

    void BuildBlocks() {
        const int points = view_.PointCount();
        const QPointF a = projection_->Project({0, 0, size_.z});
        const QPointF b = projection_->Project({size_.x, 0, size_.z});
        const double across = std::hypot(b.x() - a.x(), b.y() - a.y());
        const int most = std::max(1, static_cast<int>(across / kit_.Px(kPixelsPerBlock)));
        blocks_ = std::min(points, most);
        reduced_ = blocks_ < points;
        blockWidth_ = blocks_ > 0 ? size_.x / blocks_ : size_.x;
        summaries_.clear();
        for (int series = 0; series < view_.SeriesCount(); ++series)
            summaries_.push_back(view_.Reduced(series, blocks_));
    }

    double Height(double value) const { return std::clamp(ticks_.Fraction(value), 0.0, 1.0) * size_.y; }
    double BlockX(int block) const { return (block + 0.5) * blockWidth_; }
    double RowZ(int series) const { return size_.z - (series + 0.5) * rowDepth_; }

    // The series' rows and the blocks along a row, each from the back to the front.
    std::vector<int> RowsBackToFront() const {
        std::vector<int> rows(static_cast<std::size_t>(view_.SeriesCount()));
        for (int i = 0; i < view_.SeriesCount(); ++i) rows[static_cast<std::size_t>(i)] = i;
        // Series 1 stands at the front (largest z).
        if (projection_->ZComesForward()) std::reverse(rows.begin(), rows.end());
        return rows;
    }
    bool BlocksForward() const { return projection_->XComesForward(); }

    // --- Drawing faces ----------------------------------------------------------

    QColor Shade(const QColor& color, Vec3 turnedNormal) const {
        const double light = 0.6 + 0.4 * std::max(0.0, Dot(Normalised(turnedNormal), light_));
        return Lit(color, light / 0.8);
    }

    // A face of the scene, drawn when it is turned towards the viewer (or
    // either way round when two-sided). Faces of a curved surface (ribbons,
    // the top of an area) get no edges, so the surface reads as one.
    void Face(const std::vector<Vec3>& corners, const Vec3& normal, const QColor& color, int series,
              bool twoSided = false, bool surface = false) {
        Vec3 turned = projection_->Turned(normal);
        if (turned.z <= 1e-9) {
            if (!twoSided) return;
            turned = {-turned.x, -turned.y, -turned.z};
        }
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(corners.size()));
        for (const Vec3& corner : corners) polygon << projection_->Project(corner);
        const QColor shaded = Shade(color, turned);
        QPainter& painter = kit_.painter;
        painter.setBrush(shaded);
        // A hairline of the face's own colour closes the seams between
        // neighbouring faces; large faces get a darker edge.
        const QRectF bounds = polygon.boundingRect();
        const bool edged = !surface && std::min(bounds.width(), bounds.height()) >= kit_.Px(6);
        painter.setPen(edged ? QPen(Lit(shaded, 0.78), kit_.Px(0.8), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                             : QPen(shaded, kit_.Px(0.5)));
        painter.drawPolygon(polygon, Qt::WindingFill);
        if (kit_.hits && series >= 0) kit_.hits->AddPolygon(series + 1, polygon);
    }

    void Box(double x0, double x1, double y0, double y1, double z0, double z1, const QColor& color, int series) {
        if (y1 < y0) std::swap(y0, y1);
        Face({{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, {0, 1, 0}, color, series);
        Face({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {0, -1, 0}, color, series);
        Face({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1}, color, series);
        Face({{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}, {0, 0, -1}, color, series);
        Face({{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}}, {1, 0, 0}, color, series);
        Face({{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, {-1, 0, 0}, color, series);
    }

    // --- Walls and floor ----------------------------------------------------------

    void PaintWalls() {
        QPainter& painter = kit_.painter;
        const ChartBrush& wall = plot_.Wall().Brush();
        const QColor axisColor = plot_.Axis(kAxisY).Pen().Color().ToQColor();
        const double w = size_.x, h = size_.y, d = size_.z;
        auto quad = [&](std::initializer_list<Vec3> corners, double light) {
            QPolygonF polygon;
            for (const Vec3& corner : corners) polygon << projection_->Project(corner);
            painter.setBrush(wall.Painted() ? QBrush(Lit(wall.FillColor().ToQColor(), light)) : QBrush(Qt::NoBrush));
            painter.setPen(QPen(Lit(axisColor, 1.25), kit_.Px(1)));
            painter.drawPolygon(polygon);
        };
        if (projection_->Faces({0, 1, 0})) quad({{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}}, 0.9);
        quad({{0, 0, backZ_}, {w, 0, backZ_}, {w, h, backZ_}, {0, h, backZ_}}, 0.985);
        quad({{sideX_, 0, 0}, {sideX_, 0, d}, {sideX_, h, d}, {sideX_, h, 0}}, 0.95);
        PaintWallGrid();
    }

    void Line3D(const Vec3& a, const Vec3& b, const QColor& color) {
        kit_.painter.setPen(QPen(color, kit_.Px(1)));
        kit_.painter.drawLine(projection_->Project(a), projection_->Project(b));
    }

    void PaintWallGrid() {
        const double w = size_.x, d = size_.z;
        const ChartAxis& yAxis = plot_.Axis(kAxisY);
        const ChartPen& minor = yAxis.Grid().MinorPen();
        if (minor.Drawn() && ticks_.minorPerMajor > 1) {
            for (std::size_t i = 0; i + 1 < ticks_.major.size(); ++i) {
                const double step = (ticks_.major[i + 1] - ticks_.major[i]) / ticks_.minorPerMajor;
                for (int k = 1; k < ticks_.minorPerMajor; ++k) ValueGridLine(ticks_.major[i] + k * step, minor.Color().ToQColor());
            }
        }
        const ChartPen& major = yAxis.Grid().MajorPen();
        if (major.Drawn())
            for (double value : ticks_.major) ValueGridLine(value, major.Color().ToQColor());
        const ChartPen& xGrid = plot_.Axis(kAxisX).Grid().MajorPen();
        const int points = view_.PointCount();
        if (xGrid.Drawn() && points > 0) {
            // A line at every point while the points lie a few pixels apart.
            const QPointF a = projection_->Project({0, 0, size_.z});
            const QPointF b = projection_->Project({size_.x, 0, size_.z});
            const int stride = std::fabs(b.x() - a.x()) / points >= kit_.Px(3) ? 1 : PointStride();
            for (int point = 0; point <= points; point += stride) {
                const double x = point * size_.x / points;
                Line3D({x, 0, 0}, {x, 0, d}, xGrid.Color().ToQColor());
                Line3D({x, 0, backZ_}, {x, size_.y, backZ_}, xGrid.Color().ToQColor());
            }
        }
        const ChartPen& zGrid = plot_.Axis(kAxisZ).Grid().MajorPen();
        if (zGrid.Drawn()) {
            for (int row = 0; row <= view_.SeriesCount(); ++row) {
                const double z = size_.z - row * rowDepth_;
                Line3D({0, 0, z}, {w, 0, z}, zGrid.Color().ToQColor());
                Line3D({sideX_, 0, z}, {sideX_, size_.y, z}, zGrid.Color().ToQColor());
            }
        }
    }

    void ValueGridLine(double value, const QColor& color) {
        const double y = Height(value);
        Line3D({0, y, backZ_}, {size_.x, y, backZ_}, color);
        Line3D({sideX_, y, 0}, {sideX_, y, size_.z}, color);
    }

    // --- Series ---------------------------------------------------------------------

    void PaintSeries() {
        QPainter& painter = kit_.painter;
        painter.save();
        painter.setClipRect(region_, Qt::IntersectClip);
        // Blocks a few pixels wide stand edge to edge: smoothing their edges
        // shows nothing but costs most of the drawing.
        if (reduced_) painter.setRenderHint(QPainter::Antialiasing, false);
        for (int series : RowsBackToFront()) {
            switch (type_) {
            case kLine3D: PaintRibbon(series); break;
            case kArea3D: PaintArea(series); break;
            case kStep3D: PaintBlocks(series, 1.0); break;
            default: PaintBlocks(series, reduced_ ? 1.0 : kBarShare); break;
            }
        }
        painter.restore();
    }

    std::vector<int> BlockOrder() const {
        std::vector<int> order(static_cast<std::size_t>(blocks_));
        for (int i = 0; i < blocks_; ++i) order[static_cast<std::size_t>(i)] = i;
        if (!BlocksForward()) std::reverse(order.begin(), order.end());
        return order;
    }

    void PaintBlocks(int series, double widthShare) {
        const QColor color = view_.FillColor(series);
        const double base = ticks_.Base();
        const double half = blockWidth_ * widthShare / 2;
        const double z0 = RowZ(series) - rowDepth_ * kBlockDepth / 2;
        const double z1 = RowZ(series) + rowDepth_ * kBlockDepth / 2;
        const auto& summaries = *summaries_[static_cast<std::size_t>(series)];
        for (int block : BlockOrder()) {
            const ColumnSummary& s = summaries[static_cast<std::size_t>(block)];
            if (s.empty) continue;
            const double x = BlockX(block);
            if (s.low < base) {
                Box(x - half, x + half, Height(s.low), Height(base), z0, z1, color, series);
                KeepOutline(series, block, {x - half, Height(s.low), z0}, {x + half, Height(base), z1});
            }
            if (s.high > base || s.low >= base) {
                Box(x - half, x + half, Height(base), Height(std::max(s.high, base)), z0, z1, color, series);
                KeepOutline(series, block, {x - half, Height(base), z0}, {x + half, Height(std::max(s.high, base)), z1});
            }
        }
    }

    // The outline a drawn block takes on the screen, in drawing order, for
    // the figures to keep clear of the blocks in front of their own.
    void KeepOutline(int series, int block, const Vec3& low, const Vec3& high) {
        if (reduced_ || !view_.AnyLabels()) return;
        std::vector<QPointF> corners;
        for (double x : {low.x, high.x})
            for (double y : {low.y, high.y})
                for (double z : {low.z, high.z}) corners.push_back(projection_->Project({x, y, z}));
        const QPolygonF hull = ConvexHull(corners);
        outlines_.push_back({hull, hull.boundingRect(), series, block});
    }

    // The runs of a series between empty blocks, as points along x.
    std::vector<std::vector<ScenePoint>> Runs(int series) const {
        std::vector<std::vector<ScenePoint>> runs;
        std::vector<ScenePoint> run;
        const auto& summaries = *summaries_[static_cast<std::size_t>(series)];
        for (int block = 0; block < blocks_; ++block) {
            const ColumnSummary& s = summaries[static_cast<std::size_t>(block)];
            if (s.empty) {
                if (!run.empty()) runs.push_back(std::exchange(run, {}));
                continue;
            }
            const double x = BlockX(block);
            if (!reduced_ || s.low == s.high) {
                run.push_back({x, s.first});
            } else {
                run.push_back({x - blockWidth_ / 4, s.lowFirst ? s.low : s.high});
                run.push_back({x + blockWidth_ / 4, s.lowFirst ? s.high : s.low});
            }
        }
        if (!run.empty()) runs.push_back(run);
        return runs;
    }

    template <typename Step>
    void ForSegmentsBackToFront(const std::vector<ScenePoint>& run, Step step) const {
        const int count = static_cast<int>(run.size());
        for (int k = 0; k + 1 < count; ++k) {
            const int i = BlocksForward() ? k : count - 2 - k;
            step(run[static_cast<std::size_t>(i)], run[static_cast<std::size_t>(i) + 1]);
        }
    }

    void PaintRibbon(int series) {
        const QColor color = view_.LineColor(series);
        const double z0 = RowZ(series) - rowDepth_ * kRibbonDepth / 2;
        const double z1 = RowZ(series) + rowDepth_ * kRibbonDepth / 2;
        for (const auto& run : Runs(series)) {
            if (run.size() == 1) {  // a lone point: a small block
                const double half = blockWidth_ / 4, y = Height(run[0].value);
                Box(run[0].x - half, run[0].x + half, y - 0.005, y + 0.005, z0, z1, color, series);
                continue;
            }
            // A band with a thin edge towards the viewer, so it reads as a
            // ribbon from any angle.
            const double thickness = size_.y * kRibbonThickness;
            ForSegmentsBackToFront(run, [&](const ScenePoint& a, const ScenePoint& b) {
                const double ya = Height(a.value), yb = Height(b.value);
                Face({{a.x, ya, z0}, {b.x, yb, z0}, {b.x, yb, z1}, {a.x, ya, z1}}, {-(yb - ya), b.x - a.x, 0}, color,
                     series, true, true);
                for (double z : {z0, z1})
                    Face({{a.x, ya - thickness, z}, {b.x, yb - thickness, z}, {b.x, yb, z}, {a.x, ya, z}},
                         {0, 0, z == z1 ? 1.0 : -1.0}, color, series, false, true);
            });
        }
    }

    void PaintArea(int series) {
        const QColor color = view_.FillColor(series);
        const double base = Height(ticks_.Base());
        const double z0 = RowZ(series) - rowDepth_ * kBlockDepth / 2;
        const double z1 = RowZ(series) + rowDepth_ * kBlockDepth / 2;
        for (const auto& run : Runs(series)) {
            const ScenePoint& first = run.front();
            const ScenePoint& last = run.back();
            const double half = run.size() == 1 ? blockWidth_ / 4 : 0.0;
            const double xFirst = first.x - half, xLast = last.x + half;
            auto cap = [&](double x, double value, double side) {
                const double y = Height(value);
                Face({{x, base, z0}, {x, base, z1}, {x, y, z1}, {x, y, z0}}, {side, 0, 0}, color, series);
            };
            // The far end first, the surface from back to front, the near end,
            // then the face towards the viewer over all of it.
            if (BlocksForward()) cap(xFirst, first.value, -1); else cap(xLast, last.value, 1);
            if (run.size() == 1) {
                const double y = Height(first.value);
                Face({{xFirst, y, z0}, {xLast, y, z0}, {xLast, y, z1}, {xFirst, y, z1}}, {0, y >= base ? 1.0 : -1.0, 0},
                     color, series);
            }
            ForSegmentsBackToFront(run, [&](const ScenePoint& a, const ScenePoint& b) {
                const double ya = Height(a.value), yb = Height(b.value);
                const double up = (ya + yb) / 2 >= base ? 1.0 : -1.0;
                Face({{a.x, ya, z0}, {b.x, yb, z0}, {b.x, yb, z1}, {a.x, ya, z1}},
                     {-(yb - ya) * up, (b.x - a.x) * up, 0}, color, series, false, true);
            });
            if (BlocksForward()) cap(xLast, last.value, 1); else cap(xFirst, first.value, -1);
            for (double z : {z0, z1}) {
                std::vector<Vec3> outline{{xFirst, base, z}};
                if (run.size() == 1) {
                    outline.push_back({xFirst, Height(first.value), z});
                    outline.push_back({xLast, Height(first.value), z});
                } else {
                    for (const ScenePoint& point : run) outline.push_back({point.x, Height(point.value), z});
                }
                outline.push_back({xLast, base, z});
                Face(outline, {0, 0, z == z1 ? 1.0 : -1.0}, color, series);
            }
        }
    }

    // --- Axis texts -----------------------------------------------------------------

    // Every how many points a name is tried along the front edge: every
    // point while the narrowest names (broken at their blanks) could stand
    // side by side in the rows the names take. Many more points than could
    // ever be named are thinned here, so that only a few hundred names are
    // tried.
    int PointStride() {
        if (stride_ == 0) {
            const int points = std::max(1, view_.PointCount());
            const QPointF a = projection_->Project({0, 0, size_.z});
            const QPointF b = projection_->Project({size_.x, 0, size_.z});
            const double slot = std::max(std::fabs(b.x() - a.x()) / points, 1e-6);
            const double narrowest = std::max(NarrowestPointName(kit_, view_, xFont_, true), kit_.Px(8));
            stride_ = LabelStride(narrowest + kit_.Px(2), slot * nameRows_);
        }
        return stride_;
    }

    // Near the floor's corners the names along the front edge and the side
    // edge meet the value labels; a name that finds its place taken moves
    // down once, by most of its height, before it is left out.
    static bool PlaceOrLower(LabelPlacer& placer, QRectF& box) {
        if (placer.TryPlace(box)) return true;
        box.translate(0, box.height() * 0.75);
        return placer.TryPlace(box);
    }

    // Writes one point name below `at`, broken at its blanks when wider
    // than its point's room, in the first of a few rows down where it
    // overlaps neither another name nor the other texts; false when none.
    bool PlacePointName(LabelPlacer& names, LabelPlacer& placer, QString text, const QPointF& at, double slot,
                        const QFont& font, const QColor& color) {
        const QFontMetricsF metrics = kit_.Metrics(font);
        double width = metrics.horizontalAdvance(text);
        int lines = 1;
        if (width > slot - kit_.Px(4)) {
            const QStringList wrapped = WrapName(metrics, text, slot - kit_.Px(4), kMostNameLines);
            if (!wrapped.isEmpty()) {
                text = wrapped.join(u'\n');
                lines = static_cast<int>(wrapped.size());
                width = 0;
                for (const QString& line : wrapped) width = std::max(width, metrics.horizontalAdvance(line));
            }
        }
        // Centred under its point, kept within the chart's edges.
        const double left = std::clamp(at.x() - width / 2, region_.left(), std::max(region_.left(), region_.right() - width));
        const QRectF first(left, at.y() + gap_ + kit_.Px(3), width, lines * metrics.height());
        // A row lower clears a name of the row above beside it, though the
        // front edge slants down or up from one point to the next.
        const double step = metrics.height() + 2 * nameSlant_ + kit_.Px(2);
        for (int row = 0; row < kNameRows; ++row) {
            const QRectF box = first.translated(0, row * step);
            if (!names.Fits(box) || !placer.TryPlace(box)) continue;
            names.Reserve(box);
            kit_.DrawText(box, Qt::AlignHCenter | Qt::AlignTop, text, font, color);
            textBottom_ = std::max(textBottom_, box.bottom());
            return true;
        }
        return false;
    }

    void PaintAxisLabels() {
        QPainter& painter = kit_.painter;
        LabelPlacer placer(region_, kit_.Px(2));
        if (showY_) {
            // The value labels stand left of the box's leftmost upright edge.
            Vec3 edge{0, 0, 0};
            double leftmost = 1e300;
            for (double cx : {0.0, size_.x})
                for (double cz : {0.0, size_.z}) {
                    const double x = projection_->Project({cx, size_.y / 2, cz}).x();
                    if (x < leftmost) {
                        leftmost = x;
                        edge = {cx, 0, cz};
                    }
                }
            const ChartAxis& axis = plot_.Axis(kAxisY);
            const QColor color = axis.Labels().First().Font().Color().ToQColor();
            if (axis.Pen().Drawn()) Line3D({edge.x, 0, edge.z}, {edge.x, size_.y, edge.z}, axis.Pen().Color().ToQColor());
            for (std::size_t i = 0; i < ticks_.major.size(); ++i) {
                const QPointF at = projection_->Project({edge.x, Height(ticks_.major[i]), edge.z});
                if (axis.Pen().Drawn()) {
                    painter.setPen(QPen(axis.Pen().Color().ToQColor(), kit_.Px(1)));
                    painter.drawLine(at, at - QPointF(gap_, 0));
                }
                const QSizeF size = kit_.TextSize(ticks_.texts[i], yFont_);
                const QRectF box(at.x() - 2 * gap_ - size.width(), at.y() - size.height() / 2, size.width(), size.height());
                if (!placer.TryPlace(box)) continue;
                kit_.DrawText(box, Qt::AlignRight | Qt::AlignVCenter, ticks_.texts[i], yFont_, color);
                textLeft_ = std::min(textLeft_, box.left());
            }
        }
        const double nearZ = size_.z - backZ_;
        const double nearX = size_.x - sideX_;
        if (showX_ && blocks_ > 0) {
            const ChartAxis& axis = plot_.Axis(kAxisX);
            if (axis.Pen().Drawn()) Line3D({0, 0, nearZ}, {size_.x, 0, nearZ}, axis.Pen().Color().ToQColor());
            const QColor color = axis.Labels().First().Font().Color().ToQColor();
            const int points = view_.PointCount();
            // The names among themselves: one that would overlap a name
            // already written tries a row lower, then a smaller size,
            // before it is left out.
            LabelPlacer names(region_, kit_.Px(2));
            const QPointF first = projection_->Project({0, 0, nearZ});
            const QPointF last = projection_->Project({size_.x, 0, nearZ});
            const double slot = std::fabs(last.x() - first.x()) / std::max(points, 1);
            nameSlant_ = std::fabs(last.y() - first.y()) / std::max(points, 1);
            for (int point = 0; point < points; point += PointStride()) {
                const QString name = view_.PointName(point);
                if (name.isEmpty()) continue;
                const QPointF at = projection_->Project({(point + 0.5) * size_.x / points, 0, nearZ});
                for (double shrink : kNameShrinks) {
                    if (shrink < 1.0 && xFont_.pointSizeF() * shrink < kSmallestNamePoints) break;
                    QFont font = xFont_;
                    font.setPointSizeF(xFont_.pointSizeF() * shrink);
                    if (PlacePointName(names, placer, name, at, slot, font, color)) break;
                }
            }
        }
        if (showZ_ && view_.SeriesCount() > 0) {
            const ChartAxis& axis = plot_.Axis(kAxisZ);
            if (axis.Pen().Drawn()) Line3D({nearX, 0, 0}, {nearX, 0, size_.z}, axis.Pen().Color().ToQColor());
            const QColor color = axis.Labels().First().Font().Color().ToQColor();
            const QFontMetricsF metrics = kit_.Metrics(zFont_);
            for (int series = 0; series < view_.SeriesCount(); ++series) {
                const QString text = Elided(metrics, view_.SeriesName(series), zRoom_ - 2 * gap_);
                const QPointF at = projection_->Project({nearX, 0, RowZ(series)});
                const double width = metrics.horizontalAdvance(text);
                const double left = zOnRight_ ? at.x() + gap_ : at.x() - gap_ - width;
                QRectF box(left, at.y() - metrics.height() / 4, width, metrics.height());
                if (!PlaceOrLower(placer, box)) continue;
                kit_.DrawText(box, Qt::AlignCenter, text, zFont_, color);
                textBottom_ = std::max(textBottom_, box.bottom());
            }
        }
    }

    void PaintTitles() {
        const ChartAxis& x = plot_.Axis(kAxisX);
        const ChartAxis& y = plot_.Axis(kAxisY);
        const ChartAxis& z = plot_.Axis(kAxisZ);
        // The titles stand just beyond the axis texts (the scene is centred
        // in its room, so the room's edges may lie far off).
        const QPointF sceneBottom = projection_->Project({size_.x / 2, 0, size_.z - backZ_});
        const double below = std::min(region_.bottom() - TitleHeight(x),
                                      std::max(textBottom_, sceneBottom.y()) + gap_);
        if (TitleHeight(x) > 0) {
            const QFont font = kit_.Font(x.Title().Font());
            const QRectF box(region_.left(), below, region_.width(), TitleHeight(x) - gap_);
            kit_.DrawText(box, Qt::AlignCenter, Elided(kit_.Metrics(font), QStringView(x.Title().Text()).trimmed(), box.width()),
                          font, x.Title().Font().Color().ToQColor());
        }
        if (TitleHeight(y) > 0) {
            const QFont font = kit_.Font(y.Title().Font());
            const double left = std::max(region_.left(), std::min(textLeft_, region_.right()) - TitleHeight(y) - gap_);
            const QPointF middle = projection_->Project({0, size_.y / 2, backZ_});
            kit_.DrawTurnedText({left + TitleHeight(y) / 2, middle.y()}, -90,
                                Elided(kit_.Metrics(font), QStringView(y.Title().Text()).trimmed(), region_.height()),
                                font, y.Title().Font().Color().ToQColor());
        }
        if (TitleHeight(z) > 0) {
            const QFont font = kit_.Font(z.Title().Font());
            const double height = TitleHeight(z) - gap_;
            const QRectF box(region_.left(), std::min(region_.bottom() - height, below + (TitleHeight(x) > 0 ? TitleHeight(x) : 0)),
                             region_.width(), height);
            kit_.DrawText(box, (zOnRight_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                          Elided(kit_.Metrics(font), QStringView(z.Title().Text()).trimmed(), box.width()), font, z.Title().Font().Color().ToQColor());
        }
    }

    // Whether a figure's box lies over a block drawn after the outline
    // `own` (that is, in front of the figure's own block).
    bool CoversBlockInFront(const QRectF& box, std::size_t own) const {
        const QPolygonF outline(box);
        for (std::size_t i = own + 1; i < outlines_.size(); ++i)
            if (outlines_[i].bounds.intersects(box) && outlines_[i].hull.intersects(outline)) return true;
        return false;
    }

    void PaintPointLabels() {
        if (!view_.AnyLabels() || reduced_) return;
        LabelPlacer placer(region_, kit_.Px(2));
        const bool blocks = type_ == kBar3D || type_ == kStep3D;
        QColor halo = plot_.Wall().Brush().Painted() ? plot_.Wall().Brush().FillColor().ToQColor() : QColor(Qt::white);
        halo.setAlpha(200);
        // Each block's last outline in drawing order (a block across the
        // base is drawn as two).
        std::vector<std::vector<std::size_t>> lastOutline(
            static_cast<std::size_t>(view_.SeriesCount()),
            std::vector<std::size_t>(static_cast<std::size_t>(std::max(blocks_, 0)), outlines_.size()));
        for (std::size_t i = 0; i < outlines_.size(); ++i)
            lastOutline[static_cast<std::size_t>(outlines_[i].series)][static_cast<std::size_t>(outlines_[i].block)] = i;
        const double shrinks[] = {1.0, 0.85, 0.7};
        for (int series : RowsBackToFront()) {
            const PointLabel& label = view_.Label(series);
            if (label.LocationType() == kLabelNone) continue;
            const SeriesValues values = view_.Values(series);
            const double total = SumOf(values);
            const QFont font = kit_.Font(label.Font());
            const QColor color = label.Font().Color().ToQColor();
            const double frontZ = RowZ(series) + rowDepth_ * (blocks ? kBlockDepth : kRibbonDepth) / 2;
            for (int point = 0; point < values.count; ++point) {
                const double value = values[point];
                const QString text = LabelText(label, value, total);
                if (text.isEmpty()) continue;
                const QPointF at = projection_->Project({BlockX(point), Height(value), blocks ? RowZ(series) : frontZ});
                const std::size_t own = point < blocks_
                                            ? lastOutline[static_cast<std::size_t>(series)][static_cast<std::size_t>(point)]
                                            : outlines_.size();
                // Above its own block, else raised clear of the blocks in
                // front of it (a line leads back down to the block), else
                // smaller.
                std::optional<QRectF> chosen;
                QFont used = font;
                for (double shrink : shrinks) {
                    if (shrink < 1.0 && font.pointSizeF() * shrink < 6.0) break;
                    QFont tried = font;
                    tried.setPointSizeF(font.pointSizeF() * shrink);
                    const QSizeF size = kit_.TextSize(text, tried);
                    for (QRectF box(at.x() - size.width() / 2, at.y() - gap_ - size.height(), size.width(), size.height());
                         box.top() >= region_.top(); box.translate(0, -size.height() * 0.6)) {
                        if (CoversBlockInFront(box, own) || !placer.TryPlace(box)) continue;
                        chosen = box;
                        used = tried;
                        break;
                    }
                    if (chosen) break;
                }
                if (!chosen) {
                    const QSizeF size = kit_.TextSize(text, font);
                    chosen = QRectF(at.x() - size.width() / 2, at.y() - gap_ - size.height(), size.width(), size.height());
                    placer.Reserve(*chosen);
                }
                if (chosen->bottom() < at.y() - gap_ - 1.0) {
                    // Raised over the blocks in front: a line in the series'
                    // colour leads down to its block, and the figure stands
                    // on a tint of that colour, so it reads as that series'.
                    const QColor own = blocks ? view_.FillColor(series) : view_.LineColor(series);
                    QPainter& painter = kit_.painter;
                    painter.setPen(QPen(Lit(own, 0.7), kit_.Px(1)));
                    painter.drawLine(at, QPointF(at.x(), chosen->bottom()));
                    painter.setBrush(Lit(own, 1.75));
                    painter.drawRoundedRect(chosen->adjusted(-kit_.Px(1), 0, kit_.Px(1), 0), kit_.Px(2), kit_.Px(2));
                } else {
                    // The figures stand over the blocks and ribbons behind them.
                    kit_.DrawHalo(*chosen, text, used, halo);
                }
                kit_.DrawText(*chosen, Qt::AlignCenter, text, used, color);
            }
        }
    }

    const PaintKit& kit_;
    const ChartModel& chart_;
    const SeriesView& view_;
    const ChartPlot& plot_;
    const int type_;
    const ValueTicks ticks_;
    const Vec3 light_;
    QRectF region_;
    Vec3 size_;
    double rowDepth_ = 0.1;
    std::optional<Projection3D> projection_;
    double backZ_ = 0.0, sideX_ = 0.0;
    QFont xFont_, yFont_, zFont_;
    bool showX_ = true, showY_ = true, showZ_ = true, zOnRight_ = true;
    double gap_ = 0.0, zRoom_ = 0.0;
    int blocks_ = 0;
    bool reduced_ = false;
    double blockWidth_ = 1.0;
    int stride_ = 0;
    int nameRows_ = 1;  // the rows the point names stand in, every other one lower
    double nameSlant_ = 0;  // how far the front edge drops or climbs from one point to the next
    double textBottom_ = -1e300;  // the lowest edge of the point and series names
    double textLeft_ = 1e300;     // the left edge of the value labels
    std::vector<std::shared_ptr<const std::vector<ColumnSummary>>> summaries_;
    struct Outline {
        QPolygonF hull;
        QRectF bounds;
        int series;
        int block;
    };
    std::vector<Outline> outlines_;  // of the blocks, in drawing order
};

}  // namespace

void PaintScene3D(const PaintKit& kit, const ChartModel& chart, const SeriesView& view, const QRectF& region) {
    ScenePainter(kit, chart, view).Paint(region);
}

}  // namespace platform::chart
