#pragma once
#include "graph/TemplateValues.h"
#include "state/Settings.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

// The parts of the template applier, in the order it runs them. Each reads
// the opened template through GetTemplateValue; a value it cannot take
// throws BadTemplateValue, a data-access failure platform::VbError.
namespace graph {

class frmGraph;

namespace replay {

// The template's value of a key; empty when the template has none.
inline QString Stored(const char* key) { return state::GetTemplateValue(QString::fromLatin1(key)); }

// The template's value of a key converted as TemplateValues.h describes;
// one that does not convert throws BadTemplateValue with the key.
inline double StoredNumber(const char* key) { return TemplateNumber(QString::fromLatin1(key), Stored(key)); }
inline int StoredInteger(const char* key) { return TemplateInteger(QString::fromLatin1(key), Stored(key)); }
inline int StoredListPosition(const char* key, int count) {
    return TemplateListPosition(QString::fromLatin1(key), Stored(key), count);
}

// The data view hidden, when it is loaded.
void HideDataView();

// What the failure handler decides by: the stored provider, the data
// file's last three characters, and whether a source whose failures it
// tells has begun to import; and whether any source was read again (the
// record list then holds the template's data).
struct ReplayState {
    QString provider;
    QString tail;
    bool armed = false;
    bool imported = false;
};

// A replay that cannot go on, with the message that tells the user why: a
// stored query that the data view would refuse (QueryGuard.h; nothing of
// the source is read), a stored column that the data does not hold.
class ReplayFailure : public std::runtime_error {
public:
    explicit ReplayFailure(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

enum class Reimport {
    Done,
    // A reader told its own failure and went back to the start screen.
    Stopped,
};

// The start screen hidden and the template's data source read again into
// the data view's record list (the data view hidden after each step).
Reimport ReimportData(ReplayState& state);

// The please-wait window with the replay's text, painted before the next
// step takes its time. The main window comes up with it, maximised as the
// replay leaves it: the please-wait window lives in it, and only there is
// it seen, with its Cancel while the data is read.
void ShowReplayProgress();

// The graph type's flags as the column chooser's type options set them
// before a plot, for the designer's load to read.
void SetGraphTypeFlags();

// The column choice, chart size, page size and graph type (the chart
// filled from the record list) on the loaded designer. A stored column
// that the data read again does not hold ends the replay (ReplayFailure).
void RebuildGraph(frmGraph& designer, const ReplayState& state);

}  // namespace replay
}  // namespace graph
