/*
 * Runs the file dialog as one modal call: the file type is settled first, then the state object
 * and side panel are prepared, then the request is filled and shown, and the state turns the
 * chosen path into the result.
 */
#include "imaging/ShowFileDialog.h"

#include "imaging/DialogState.h"
#include "imaging/fDialogEx.h"
#include "platform/dialogs/DialogService.h"

namespace imaging {

QString ShowFileDialog(const QString& initialFileName, const QString& filter, int32_t& filterIndex,
                       const QString& title, bool open, fDialogEx* sidePanel) {
    DialogState state(filter, open, sidePanel);
    // A type the caller has already chosen wins over the name's extension. This must come before
    // Start and the request, which both use the index.
    if (!initialFileName.isEmpty() && filterIndex == 0) filterIndex = state.FilterIndexFromExtension(initialFileName);
    state.Start(filterIndex);
    if (sidePanel) sidePanel->ShowJpegOptions(!open);

    platform::FileRequest request;
    request.kind = open ? platform::FileRequest::Open : platform::FileRequest::Save;
    request.title = title;
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.fileName = TrimNul(initialFileName.left(DialogState::kMaxPath));
    request.overwritePrompt = !open;
    request.fileMustExist = open;
    // The hook points at a local object, which lives until the modal call has returned and its
    // result is read.
    request.hook = &state;
    request.owner = sidePanel ? sidePanel->Owner().DialogOwnerWindow() : nullptr;
    const std::optional<QString> chosen = platform::Dialogs().File(request);
    return chosen ? state.Result(*chosen) : QString();
}

}  // namespace imaging
