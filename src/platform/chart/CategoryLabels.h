#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

namespace platform::chart {

class PaintKit;
class SeriesView;

// The width of the widest point name, measured on a sample of a few
// hundred names when there are more.
double WidestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font);
// The width of the narrowest point name that is not empty, on the same
// sample; 0 when every name is empty. Broken at its blanks, a name is as
// wide as its widest word.
double NarrowestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font, bool broken = false);

// Labelling every k-th of many evenly spaced slots: the smallest k for
// which k slots hold a text of `needed` width, so that as many texts show
// as fit at one even step.
int LabelStride(double needed, double slotWidth);

// A name broken at its blanks into lines no wider than `width`; empty when
// a word alone is wider, or when it takes more than `mostLines` lines.
QStringList WrapName(const QFontMetricsF& metrics, const QString& name, double width, int mostLines);

// Whether some point name on the sample is wider than `width` and cannot
// be broken at its blanks into at most `mostLines` lines that fit.
bool SomeNameOverflows(const PaintKit& kit, const SeriesView& view, const QFont& font, double width, int mostLines);

// The most lines a point name takes when each is broken at its blanks to
// `width` (1 for names that fit or cannot be broken so), on the sample.
int WrappedLines(const PaintKit& kit, const SeriesView& view, const QFont& font, double width, int mostLines);

// The room a turned name takes along the axis. Turned, a name's line runs
// down the page; across it stand only its glyphs, from the highest to the
// lowest ink of the names themselves. The font's line height would add
// its leading and the room of accents and descenders the names may not
// have (years have none), and the ascent alone would cut off the
// descender of "Aug" or "July": so the room is the glyphs' tight bounds
// over the (sampled) names. `offset` is how far the glyphs' middle lies
// below the middle of the line's box, which is what a turned text is
// drawn centred on.
struct TurnedNameBand {
    double height = 0.0;
    double offset = 0.0;
};
TurnedNameBand TurnedNameRoom(const PaintKit& kit, const SeriesView& view, const QFont& font);

// How the point names stand along a 2D chart's bottom edge. Every name is
// shown whenever some form lets it: side by side while the widest fits its
// slot, else broken onto a few lines at its blanks, else turned to read
// upwards while a line of text fits the slot. Only when none of these
// does is every k-th name shown, in the form (side by side or turned) that
// shows the most of them, at the smallest step at which they fit.
struct PointNameLayout {
    enum class Form { Flat, Wrapped, Turned };
    Form form = Form::Flat;
    int stride = 1;
    int lines = 1;        // of the wrapped names
    double height = 0.0;  // the room the names take below the axis
    TurnedNameBand turned;  // the room a turned name takes along the axis
};
// `slot` is one point's width, `gap` the room kept between two names side
// by side, `turnedGap` the room kept between two turned names, `tallest`
// the most height turned names may take (longer ones are cut).
PointNameLayout ChoosePointNameLayout(const PaintKit& kit, const SeriesView& view, const QFont& font, double slot,
                                      double gap, double turnedGap, double tallest);

}  // namespace platform::chart
