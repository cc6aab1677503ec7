#pragma once
#include "graph/ChartStyling.h"

#include <QString>
#include <QStringList>

// The styling as a project template stores it: "key:value" lines, the
// value of a key being that of its last line. The designer's writers store
// each setting with the texts given here, so what they write and what a
// reopened project reads agree.
namespace graph {

// The styling a template's lines hold. A value that does not convert
// throws BadTemplateValue (TemplateValues.h) with its key and text; the
// keys are read in the order a reopened project applies them, so the first
// bad one is the one told. Values the chart does not take (a font size of
// 0, a style code of 7, an empty font name) are no setting. Keys are those
// of state/StoreKeys.h; "Xtitle" and "Ytitle" are also read as "XTitle"
// and "YTitle", a line whose key begins with "BarCol" is a series colour
// ("series,colour"), and an older project's graph border colour gives the
// graph border's style the frame it put on (GBorderFrame).
ChartStyling DecodeStyling(const QStringList& lines);

// One "key:value" line per stored setting, in this program's form (the
// GBorderFrame mark written).
QStringList EncodeStyling(const ChartStyling& styling);

// The store key of an element's colour ("GBCol", "XLCol", ...).
const char* ElementKey(ChartElement element);

// The store key of the fill of the graph back, the legend back or the wall
// ("GBFill", "LBFill", "GWFill"); null for the elements that have none.
const char* FillKey(ChartElement element);

// Texts as stored: a font size ("10.5"), a colour (its value 0x00BBGGRR in
// decimal), a series colour ("2,16711680"), a 3D angle ("35.5").
QString FontSizeText(double points);
QString ColourText(const QColor& colour);
QString SeriesColourText(const SeriesColour& colour);
QString AngleText(float degrees);

}  // namespace graph
