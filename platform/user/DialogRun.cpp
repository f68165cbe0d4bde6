// Running dialogs: DialogBoxParamW, DialogBoxIndirectParamW, CreateDialogParamW,
// CreateDialogIndirectParamW.
//
// A modal dialog runs in a modal loop whose message filter is IsDialogMessageW; its owner
// (the owner's top-level window) is disabled meanwhile and enabled and activated again
// after. On a headless screen that no script or modal-loop hook drives, the dialog is
// answered at once as Enter would answer it, then (when that did not end it) as Escape
// would; the answer is reported on stderr, so a run without a script never waits forever.
//
// A template in memory has no size of its own: it is read as far as its items go, so it
// must be well formed, as on the platform.
#include "user/DialogRun.h"

#include "core/LastError.h"
#include "core/WideText.h"
#include "user/DialogBuilder.h"
#include "user/DialogNavigation.h"
#include "user/DisplayLink.h"
#include "user/InputApi.h"
#include "user/ModalLoop.h"
#include "user/WindowTree.h"

#include <cstdio>

namespace platform {

namespace {

// The longest a template in memory is read.
constexpr size_t kInMemoryTemplateLimit = 0x10000;

bool ReadInMemory(LPCDLGTEMPLATEW bytes, DialogTemplate& dialogTemplate)
{
    if (bytes && ParseDialogTemplate(bytes, kInMemoryTemplateLimit, dialogTemplate))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

bool ReadResource(HINSTANCE instance, LPCWSTR name, DialogTemplate& dialogTemplate)
{
    auto found = name ? FindDialogTemplate(instance, name) : nullptr;
    if (found) {
        dialogTemplate = *found;
        return true;
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
}

void PressKey(HWND dialog, UINT key)
{
    HWND focus = GetFocus();
    MSG msg{focus && IsChild(dialog, focus) ? focus : dialog, WM_KEYDOWN, key, 1, 0, {0, 0}};
    DialogNavigation::HandleKey(dialog, msg);
}

void AnswerByDefault(HWND dialog, DialogRun& run)
{
    WCHAR caption[256] = {0};
    GetWindowTextW(dialog, caption, 256);
    PressKey(dialog, VK_RETURN);
    if (!run.ended && IsWindow(dialog))
        PressKey(dialog, VK_ESCAPE);
    std::string name = caption[0] ? Utf16ToUtf8(caption) : "Dialog";
    if (run.ended)
        std::fprintf(stderr, "%s: dialog answered %ld\n", name.c_str(), static_cast<long>(run.result));
    else
        std::fprintf(stderr, "%s: dialog closed without an answer\n", name.c_str());
}

}  // namespace

INT_PTR RunModalDialog(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner, DLGPROC proc,
                       LPARAM param, const ModalDialogSteps& extra)
{
    DialogRun run;
    HWND ownerTop = owner ? WindowTree::TopLevelOf(owner) : HWND();
    // The owner is disabled before the dialog is made and activated: an owner that takes
    // the focus back on any WM_ACTIVATE cannot become active again meanwhile.
    ModalOwnerScope ownerScope(ownerTop);
    DialogBuilder::Request request{instance, ownerTop, proc, param, &run};
    HWND dialog = DialogBuilder::Create(dialogTemplate, request);
    if (!dialog)
        return run.ended ? run.result : -1;
    if (!run.ended && DisplayLink::IsHeadless() && !ModalLoopsAreDriven()) {
        AnswerByDefault(dialog, run);
    } else if (!run.ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        ModalLoopSteps steps;
        steps.filter = [dialog, &extra](MSG& msg) {
            if (extra.filter && extra.filter(dialog, msg))
                return true;
            return IsDialogMessageW(dialog, &msg) != FALSE;
        };
        RunModalLoop(dialog, run.ended, steps);
    }
    ownerScope.Restore();
    if (IsWindow(dialog)) {
        if (DialogState* state = Dialog::Get(dialog))
            state->run = nullptr;
        DestroyWindow(dialog);
    }
    return run.ended ? run.result : 0;
}

HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC proc,
                              LPARAM param)
{
    return DialogBuilder::Create(dialogTemplate, DialogBuilder::Request{instance, parent, proc, param, nullptr});
}

}  // namespace platform

using platform::DialogTemplate;

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    DialogTemplate dialogTemplate;
    if (!platform::ReadResource(instance, templateName, dialogTemplate))
        return -1;
    return platform::RunModalDialog(dialogTemplate, instance, owner, proc, param);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW bytes, HWND owner, DLGPROC proc, LPARAM param)
{
    DialogTemplate dialogTemplate;
    if (!platform::ReadInMemory(bytes, dialogTemplate))
        return -1;
    return platform::RunModalDialog(dialogTemplate, instance, owner, proc, param);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    DialogTemplate dialogTemplate;
    if (!platform::ReadResource(instance, templateName, dialogTemplate))
        return HWND();
    return platform::CreateDialogFromTemplate(dialogTemplate, instance, parent, proc, param);
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW bytes, HWND parent, DLGPROC proc, LPARAM param)
{
    DialogTemplate dialogTemplate;
    if (!platform::ReadInMemory(bytes, dialogTemplate))
        return HWND();
    return platform::CreateDialogFromTemplate(dialogTemplate, instance, parent, proc, param);
}
