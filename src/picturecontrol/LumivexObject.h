#pragma once
#include "platform/component/ComponentAbi.h"

#include <QPointer>
#include <atomic>

namespace lumivex {

class LumivexCtl;

// One LumivexCtl as its host holds it: the dispatch interface of its
// members and the embedding interface (site, properties, widget, events).
// The last release ends the control and its widget; a widget that is
// handing an event to its host right now goes once that event is done.
class LumivexObject final : public component::IDispatch, public component::IControl {
public:
    LumivexObject();

    // IUnknown (shared by both interfaces).
    component::HResult QueryInterface(const component::Guid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IDispatch.
    component::HResult GetIDOfName(const QString& name, component::DispId* id) override;
    component::HResult Invoke(component::DispId id, std::uint16_t kind, QVariantList& arguments, QVariant* result,
                              component::ErrorInfo* error) override;

    // IControl.
    component::HResult SetSite(component::IControlSite* site) override;
    component::HResult InitNew() override;
    component::HResult Load(const component::PropertyBag& bag) override;
    component::HResult Save(component::PropertyBag& bag) override;
    QWidget* Widget() override;
    component::HResult Advise(component::IDispatch* sink) override;

private:
    ~LumivexObject();
    void fire(component::DispId event, QVariantList& arguments);

    std::atomic<std::uint32_t> references_{1};
    QPointer<LumivexCtl> control_;
    component::IDispatch* sink_ = nullptr;
};

}  // namespace lumivex
