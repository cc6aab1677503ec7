#include "shell/WindowCatalog.h"

#include "platform/forms/FormRegistry.h"
#include "shell/frmAbout.h"
#include "shell/frmAgent.h"
#include "shell/frmOptions.h"
#include "shell/frmProgress.h"

namespace shell {

namespace {
template <typename T>
void add(const char* name) {
    platform::FormRegistry::Instance().RegisterFactory(QString::fromLatin1(name), [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterProgramWindows() {
    add<frmProgress>("frmProgress");
    add<frmAgent>("frmAgent");
    add<frmAbout>("frmAbout");
    add<frmOptions>("frmOptions");
}

}  // namespace shell
