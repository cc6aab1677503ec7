#pragma once
#include <QString>

// Every key the program writes into the settings store, in one place: the
// writers and the template applier use these and no literal of their own.
namespace state::keys {

// Data source.
inline constexpr char Filename[] = "Filename";
inline constexpr char Provider[] = "Provider";
inline constexpr char Delimiter[] = "Delimiter";
inline constexpr char IsPassword[] = "IsPassword";
inline constexpr char Password[] = "Password";
inline constexpr char SQL[] = "SQL";
inline constexpr char IsSql[] = "IsSql";
inline constexpr char OraService[] = "OraService";
inline constexpr char OraUser[] = "OraUser";
inline constexpr char OraPass[] = "OraPass";
inline constexpr char Server[] = "Server";
inline constexpr char Catalog[] = "Catalog";
inline constexpr char SQLUser[] = "SQLUser";
inline constexpr char SQLPass[] = "SQLPass";

// Provider values.
inline constexpr char ProviderOracle[] = "Oracle";
inline constexpr char ProviderSqlServer[] = "SQLServer";
inline constexpr char ProviderCsv[] = "CSV";
inline constexpr char ProviderManual[] = "Manual";

// Column choice and graph type.
inline constexpr char Item[] = "Item";
inline constexpr char ColCount[] = "ColCount";
inline constexpr char GraphType[] = "GraphType";
// "Value0", "Value1", ...: the value columns in list order.
inline QString Value(int index) { return QStringLiteral("Value%1").arg(index); }

// Designer state.
inline constexpr char Legend[] = "Legend";
inline constexpr char PageWidth[] = "PageWidth";
inline constexpr char PageHeight[] = "PageHeight";
// Where the chart stands on its page (its top-left corner, inches); older
// projects lack them and keep the chart where the designer puts it.
inline constexpr char ChartLeft[] = "ChartLeft";
inline constexpr char ChartTop[] = "ChartTop";
inline constexpr char XGrid[] = "XGrid";
inline constexpr char YGrid[] = "YGrid";
inline constexpr char Y2Grid[] = "Y2Grid";
inline constexpr char ZGrid[] = "ZGrid";
inline constexpr char Y2Axis[] = "Y2Axis";
inline constexpr char CanvasHeight[] = "CanvasHeight";
inline constexpr char CanvasWidth[] = "CanvasWidth";
inline constexpr char CanvasOri[] = "CanvasOri";
inline constexpr char SizeOpt[] = "SizeOpt";
inline constexpr char GraphMode[] = "GraphMode";
inline constexpr char DataPie[] = "DataPie";
inline constexpr char DataBar[] = "DataBar";
inline constexpr char Elevation[] = "Elevation";
inline constexpr char Rotation[] = "Rotation";

// Fonts, by the font panel's components in list order: X axis, Y axis,
// Z axis, the three axis titles, the data values, the legend.
inline constexpr const char* FontKeys[8] = {"FontX", "FontY", "FontZ", "TitleXFont",
                                            "TitleYFont", "TitleZFont", "ValsFont", "LegendFont"};
inline constexpr const char* FontSizeKeys[8] = {"FontSizeX", "FontSizeY", "FontSizeZ", "TitleXFontSize",
                                                "TitleYFontSize", "TitleZFontSize", "ValsFontSize", "LegendFontSize"};
inline constexpr const char* StyleKeys[8] = {"StyleX", "StyleY", "StyleZ", "TitleStyleX",
                                             "TitleStyleY", "TitleStyleZ", "ValsStyle", "LegendStyle"};
inline constexpr char StyleTitleZ[] = "StyleTitleZ";
inline constexpr char ValsStyle[] = "ValsStyle";

// Borders.
inline constexpr char GraphBorder[] = "GraphBorder";
inline constexpr char LegendBorder[] = "LegendBorder";
inline constexpr char GBorderOn[] = "GBorderOn";
inline constexpr char LBorderOn[] = "LBorderOn";
// "True" beside the graph border's pairs in the projects this program
// writes: GraphBorder holds the plot's frame as the designer left it, the
// frame a graph border colour brought included. Older projects lack it:
// there an unticked row stored "0" whatever frame a border colour then
// gave, and the colour frames the plot when reopened. A program that
// knows no such key reads the rest as it always did.
inline constexpr char GBorderFrame[] = "GBorderFrame";

// Value limits and titles.
inline constexpr char MinLimit[] = "MinLimit";
inline constexpr char MaxLimit[] = "MaxLimit";
inline constexpr char MinDiv[] = "MinDiv";
inline constexpr char MaxDiv[] = "MaxDiv";
// The axis titles are written as "Xtitle" and "Ytitle"; templates that
// spell them "XTitle" and "YTitle" are read too (keys are case-sensitive).
inline constexpr char Xtitle[] = "Xtitle";
inline constexpr char Ytitle[] = "Ytitle";
inline constexpr char XTitle[] = "XTitle";
inline constexpr char YTitle[] = "YTitle";

// Colours.
inline constexpr char GBCol[] = "GBCol";
inline constexpr char LBCol[] = "LBCol";
inline constexpr char GBRCol[] = "GBRCol";
inline constexpr char LBRCol[] = "LBRCol";
inline constexpr char GWCol[] = "GWCol";
inline constexpr char XGCol[] = "XGCol";
inline constexpr char YGCol[] = "YGCol";
inline constexpr char Y2GCol[] = "Y2GCol";
inline constexpr char ZGCol[] = "ZGCol";
inline constexpr char XCol[] = "XCol";
inline constexpr char YCol[] = "YCol";
inline constexpr char Y2Col[] = "Y2Col";
inline constexpr char ZCol[] = "ZCol";
inline constexpr char XLCol[] = "XLCol";
inline constexpr char YLCol[] = "YLCol";
inline constexpr char Y2LCol[] = "Y2LCol";
inline constexpr char ZLCol[] = "ZLCol";
inline constexpr char XTitleCol[] = "XTitleCol";
inline constexpr char YTitleCol[] = "YTitleCol";
inline constexpr char Y2TitleCol[] = "Y2TitleCol";
inline constexpr char ZTitleCol[] = "ZTitleCol";
inline constexpr char ValCol[] = "ValCol";
inline constexpr char LLCol[] = "LLCol";
// Whether the graph back, the legend back and the wall are filled ("True"
// or "False"); older projects lack them and fill a stored back colour.
inline constexpr char GBFill[] = "GBFill";
inline constexpr char LBFill[] = "LBFill";
inline constexpr char GWFill[] = "GWFill";
// "BarCol" + series number; value "series,colour".
inline QString BarCol(int series) { return QStringLiteral("BarCol%1").arg(series); }

// Switch values.
inline constexpr char True[] = "True";
inline constexpr char False[] = "False";
inline QString Bool(bool on) { return QString::fromLatin1(on ? True : False); }

}  // namespace state::keys
