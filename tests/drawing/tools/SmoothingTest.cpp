/*
 * Checks how touches become a smooth pencil line. A touch is first averaged with the previous
 * smoothed point, then the smoothed samples are joined by cubic curves that are flattened into
 * `lineTo` calls. A reference subdivision written here recomputes the first curve of a stroke, and
 * the recorded `lineTo` points must equal it exactly. The helpers below turn samples into control
 * points and log lines back into points.
 */
#include "drawing/PencilTool.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The adaptive cubic subdivision written out from its description, with the stroke tools'
// parameters (angle tolerance 0, cusp limit 0) and a distance tolerance given directly, so the
// tools' use of the library can be checked against the tolerance they are meant to have.
class ReferenceSubdivision {
public:
    // Takes the tolerance already squared, because it is compared with squared distances.
    explicit ReferenceSubdivision(double toleranceSquare) : tolerance(toleranceSquare) {}

    // Gives the interior points in curve order and then the end point. The start point is left
    // out, since the tool does not draw to it again.
    std::vector<engine::Vec2> points(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4)
    {
        out.clear();
        recurse(x1, y1, x2, y2, x3, y3, x4, y4, 0);
        add(x4, y4);
        return out;
    }

private:
    static constexpr double kCollinear = 1e-30;
    static constexpr int kRecursionLimit = 32;

    static double squareDistance(double ax, double ay, double bx, double by)
    {
        return (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    }

    void add(double x, double y) { out.emplace_back(static_cast<float>(x), static_cast<float>(y)); }

    void recurse(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, int level)
    {
        // Gives up on this piece without adding a point; `points` still adds the curve's end.
        if (level > kRecursionLimit) {
            return;
        }
        const double x12 = (x1 + x2) / 2, y12 = (y1 + y2) / 2;
        const double x23 = (x2 + x3) / 2, y23 = (y2 + y3) / 2;
        const double x34 = (x3 + x4) / 2, y34 = (y3 + y4) / 2;
        const double x123 = (x12 + x23) / 2, y123 = (y12 + y23) / 2;
        const double x234 = (x23 + x34) / 2, y234 = (y23 + y34) / 2;
        const double x1234 = (x123 + x234) / 2, y1234 = (y123 + y234) / 2;
        const double dx = x4 - x1, dy = y4 - y1;
        // A cross product: the control point's distance from the chord times the chord's length.
        double d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
        double d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
        // Bit 1 is set when the second point lies off the chord's line, bit 0 when the third does.
        // 0 therefore means that both are on the line, or that the chord has no length.
        const int kind = (int(d2 > kCollinear) << 1) + int(d3 > kCollinear);
        if (kind == 0) {
            double k = dx * dx + dy * dy;
            // The ends coincide, so there is no direction to project on and plain distances to the
            // ends are used.
            if (k == 0) {
                d2 = squareDistance(x1, y1, x2, y2);
                d3 = squareDistance(x4, y4, x3, y3);
            } else {
                k = 1 / k;
                d2 = k * ((x2 - x1) * dx + (y2 - y1) * dy);
                d3 = k * ((x3 - x1) * dx + (y3 - y1) * dy);
                // Both control points project strictly inside the chord, so the piece is already a
                // straight run between its ends and needs no extra point.
                if (d2 > 0 && d2 < 1 && d3 > 0 && d3 < 1) {
                    return;
                }
                // Squared distance to the nearest point of the chord: its start when the
                // projection falls before it, its end when it falls beyond, otherwise the
                // projection itself.
                d2 = d2 <= 0 ? squareDistance(x2, y2, x1, y1)
                             : d2 >= 1 ? squareDistance(x2, y2, x4, y4) : squareDistance(x2, y2, x1 + d2 * dx, y1 + d2 * dy);
                d3 = d3 <= 0 ? squareDistance(x3, y3, x1, y1)
                             : d3 >= 1 ? squareDistance(x3, y3, x4, y4) : squareDistance(x3, y3, x1 + d3 * dx, y1 + d3 * dy);
            }
            // The control point that sticks out further decides, and it becomes the vertex once it
            // is within the tolerance. If it is not, control falls through to the split below.
            if (d2 > d3) {
                if (d2 < tolerance) {
                    add(x2, y2);
                    return;
                }
            } else if (d3 < tolerance) {
                add(x3, y3);
                return;
            }
        } else {
            const double d = kind == 1 ? d3 : kind == 2 ? d2 : d2 + d3;
            // Both sides carry the squared chord length, which avoids a root and a division. With
            // a chord of 10 and one control point 0.5 off it, d is 5, and 25 <= 1 * 100 counts as
            // flat.
            if (d * d <= tolerance * (dx * dx + dy * dy)) {
                add(x23, y23);
                return;
            }
        }
        // The midpoints split the curve at its middle. The first half must go first, or the points
        // would come out of order.
        recurse(x1, y1, x12, y12, x123, y123, x1234, y1234, level + 1);
        recurse(x1234, y1234, x234, y234, x34, y34, x4, y4, level + 1);
    }

    double tolerance;
    std::vector<engine::Vec2> out;
};

// The control points the tool derives for its first curve (touch-down point A, samples S1, S2).
std::vector<engine::Vec2> firstCurve(const engine::Vec2& a, const engine::Vec2& s1, const engine::Vec2& s2,
                                     double toleranceSquare)
{
    // The first control point lies a quarter of the way to S1; the second steps back from S1,
    // against the direction from A to S2, by a quarter of the distance from A to S1. For A (0, 0),
    // S1 (300, 0) and S2 (300, 600) they are (75, 0) and about (266.5, -67.1). S2 must differ from
    // A, or the normalisation divides by zero.
    const engine::Vec2 c0 = a + (s1 - a) * 0.25f;
    engine::Vec2 t = s2 - a;
    const float length = std::sqrt(t.x * t.x + t.y * t.y);
    t = engine::Vec2(t.x / length, t.y / length) * 0.25f;
    const engine::Vec2 ba = s1 - a;
    const engine::Vec2 c1 = s1 - t * std::sqrt(ba.x * ba.x + ba.y * ba.y);
    return ReferenceSubdivision(toleranceSquare).points(a.x, a.y, c0.x, c0.y, c1.x, c1.y, s1.x, s1.y);
}

std::vector<engine::Vec2> lineTos(const RecordingDrawingSurface& surface)
{
    std::vector<engine::Vec2> points;
    for (const std::string& line : surface.linesOf("lineTo")) {
        const std::vector<float> v = valuesOf(line);
        points.emplace_back(v[0], v[1]);
    }
    return points;
}

} // namespace

TEST(SmoothingTest, MovingAverageTakesAThirdOfTheWay)
{
    auto pencil = PencilTool::create("");
    RecordingDrawingSurface surface;
    pencil->onTouchDown(0.0f, 0.0f, &surface);
    // Measured from the touch-down point: 0.345 of 100 is 34.5.
    const engine::Vec2 s = pencil->expMovingAvg({100.0f, 0.0f});
    EXPECT_FLOAT_EQ(s.x, 34.5f);
    EXPECT_EQ(s.y, 0.0f);
    // The first argument is the previous point, which keeps a weight of 0.655: 10 becomes 6.55.
    const engine::Vec2 t = BasicTool::expMovingAvg({0.0f, 10.0f}, {100.0f, 0.0f}, 0.345f);
    EXPECT_FLOAT_EQ(t.x, 34.5f);
    EXPECT_FLOAT_EQ(t.y, 6.55f);
}

TEST(SmoothingTest, CurveLagsOneSampleAndEndsOnIt)
{
    auto pencil = PencilTool::create("");
    RecordingDrawingSurface surface;
    pencil->onTouchDown(0.0f, 0.0f, &surface);
    surface.clearLog();
    pencil->onTouchMove(100.0f, 0.0f, &surface);
    // One sample is not enough for a curve, because the direction at its end depends on the sample
    // after it.
    EXPECT_EQ(surface.getLines(), (std::vector<std::string>{"begin", "end"}));
    pencil->onTouchMove(100.0f, 100.0f, &surface);
    const std::vector<engine::Vec2> points = lineTos(surface);
    ASSERT_GE(points.size(), 2u);
    EXPECT_FLOAT_EQ(points.back().x, 34.5f);
    EXPECT_EQ(points.back().y, 0.0f);
    EXPECT_NE(points.front(), engine::Vec2(0.0f, 0.0f)) << "the curve's first point is not drawn again";
    // The last point is already about 57.1, while the drawn curve ended on the sample before it,
    // at 34.5.
    EXPECT_FLOAT_EQ(pencil->getLastPoint().x, 0.345f * 100.0f + 0.655f * 34.5f);
}

// AGG derives its tolerance from an approximation scale; the tools must end up with a squared
// distance tolerance of 1, not the library default's 0.25.
TEST(SmoothingTest, SubdivisionUsesADistanceToleranceOfOne)
{
    const struct {
        engine::Vec2 s1, s2;
    } strokes[] = {
        {{300.0f, 0.0f}, {300.0f, 600.0f}},
        {{-250.0f, 40.0f}, {90.0f, -700.0f}},
        {{30.0f, 1.0f}, {31.0f, 2.0f}},
        {{1000.0f, 1000.0f}, {-1000.0f, 1000.0f}},
    };
    for (const auto& stroke : strokes) {
        auto pencil = PencilTool::create("");
        RecordingDrawingSurface surface;
        pencil->onTouchDown(0.0f, 0.0f, &surface);
        // Touches whose moving averages are s1 and then s2.
        const engine::Vec2 t1 = stroke.s1 * (1.0f / 0.345f);
        pencil->onTouchMove(t1.x, t1.y, &surface);
        const engine::Vec2 s1 = pencil->getLastPoint();
        // Solves the average for the touch: s2 = 0.345 * t2 + 0.655 * s1. For the first stroke the
        // touches are about (869.6, 0) and (300, 1739.1). Both samples are read back from the
        // tool, so the reference starts from the same rounded floats.
        const engine::Vec2 t2 = (stroke.s2 - s1 * 0.655f) * (1.0f / 0.345f);
        pencil->onTouchMove(t2.x, t2.y, &surface);
        const engine::Vec2 s2 = pencil->getLastPoint();

        const std::vector<engine::Vec2> drawn = lineTos(surface);
        const std::vector<engine::Vec2> expected = firstCurve({0.0f, 0.0f}, s1, s2, 1.0);
        EXPECT_EQ(drawn.size(), expected.size());
        // The size check above does not stop the test, so the loop stays within the shorter list.
        for (std::size_t i = 0; i < std::min(drawn.size(), expected.size()); ++i) {
            EXPECT_EQ(drawn[i], expected[i]) << "point " << i;
        }
        // Leaves out the stroke that starts with s1 at (30, 1), which is too short to be relied on
        // to tell the two tolerances apart.
        if (stroke.s1.x >= 250.0f || stroke.s1.x <= -250.0f) {
            EXPECT_NE(drawn.size(), firstCurve({0.0f, 0.0f}, s1, s2, 0.25).size()) << "tolerance 0.25 looks the same";
        }
    }
}
