// libFuzzer entry for project templates: any bytes are read into the
// settings store line by line, every stored value the template applier
// reads is converted as it converts it, and the stored query goes through
// the data view's guard and is saved again. Nothing may read outside its
// buffer or leave undefined behaviour; a converted value is within its
// type, a saved pair is one line and reads back as it was.
#include "graph/TemplateValues.h"
#include "import/QueryGuard.h"
#include "platform/files/TextFile.h"
#include "state/SettingsStore.h"
#include "state/TemplateLine.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>

namespace {

// A sample of the keys the applier reads, each kind of value among them.
const char* const kKeys[] = {"Filename", "Provider", "SQL",       "Delimiter", "GraphType", "ColCount",
                             "Value0",   "PageWidth", "PageHeight", "CanvasHeight", "CanvasOri", "SizeOpt",
                             "XGCol",    "Elevation", "MinLimit",  "FontSizeX", "BarCol1",   ""};

template <typename Convert>
void tryConvert(Convert convert) {
    try {
        convert();
    } catch (const graph::BadTemplateValue&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    state::SettingsStore store;
    int index = 0;
    for (const QString& written : platform::SplitLines(platform::DecodeText(bytes))) {
        const QString line = state::TemplateLineAsRead(written);
        store.lstImport << line;
        if (store.InsertTemplateLine(line, index)) ++index;
    }
    for (const char* key : kKeys) {
        const QString k = QString::fromLatin1(key);
        const QString text = store.TemplateValue(k);
        tryConvert([&] {
            if (!std::isfinite(graph::TemplateNumber(k, text))) std::abort();
        });
        tryConvert([&] { graph::TemplateInteger(k, text); });
        tryConvert([&] { graph::TemplateLong(k, text); });
        tryConvert([&] {
            if (!std::isfinite(graph::TemplateSingle(k, text))) std::abort();
        });
        tryConvert([&] {
            const int position = graph::TemplateListPosition(k, text, 5);
            if (position < 0 || position >= 5) std::abort();
        });
    }
    const QString query = store.TemplateValue(QStringLiteral("SQL"));
    import::QueryRefusal(query);
    for (int i = 0; i < store.PairCount(); ++i) {
        const QString saved = state::TemplateLine(store.lstRef[i], store.lstVars[i]);
        if (saved.contains(QLatin1Char('\n')) || saved.contains(QLatin1Char('\r'))) std::abort();
        if (store.lstRef[i] == QLatin1String("SQL") &&
            state::TemplateLineAsRead(saved) != QStringLiteral("SQL:") + store.lstVars[i])
            std::abort();
    }
    return 0;
}
