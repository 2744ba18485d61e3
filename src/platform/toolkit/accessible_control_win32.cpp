#include "platform/toolkit/accessible_control_win32.h"

#include <objbase.h>
#include <oleacc.h>

#include <atomic>
#include <utility>

#include "platform/unique_handle_win32.h"

namespace quillmere::toolkit {
namespace {

LONG RoleOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case ControlKind::Button: return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Link: return ROLE_SYSTEM_LINK;
    case ControlKind::Label: return ROLE_SYSTEM_STATICTEXT;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

VARIANT Integer(LONG value) {
    VARIANT result{};
    result.vt = VT_I4;
    result.lVal = value;
    return result;
}

// The system's object for the window, with the control's role and states. It holds the
// window's handle only: a screen reader may keep it after the window is gone, and then the
// messages it sends simply fail.
class AccessibleControl final : public IAccessible {
public:
    AccessibleControl(platform::UniqueComReference<IAccessible> standard, HWND window, ControlKind kind)
        : standard_(std::move(standard)), window_(window), kind_(kind) {}
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: the system's object's type information serves as it is.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return Standard().GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return Standard().GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* dispatchIds) override {
        return Standard().GetIDsOfNames(id, names, count, locale, dispatchIds);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return Standard().Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible: the role, the states and the default action are the control's own.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) return Standard().get_accRole(child, role);
        if (role == nullptr) return E_POINTER;
        *role = Integer(RoleOf(kind_));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child)) return Standard().get_accState(child, state);
        if (state == nullptr) return E_POINTER;
        VARIANT standardState{};
        LONG flags = 0;
        if (SUCCEEDED(Standard().get_accState(child, &standardState)) && standardState.vt == VT_I4) {
            flags = standardState.lVal;
        }
        // Whether the control takes the focus is the control's to say: text never does.
        constexpr LONG kOwnStates = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_UNAVAILABLE |
                                    STATE_SYSTEM_CHECKED;
        *state = Integer((flags & ~kOwnStates) | OwnStates());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child) || kind_ == ControlKind::Label) return Standard().accDoDefaultAction(child);
        if (!::IsWindowEnabled(window_)) return E_FAIL;
        // Posted: what the click opens (a dialog) must not hold the screen reader's call.
        return ::PostMessageW(window_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }

    // Everything else as the system's object tells it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return Standard().get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return Standard().get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return Standard().get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Standard().get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Standard().get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Standard().get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Standard().get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return Standard().get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Standard().get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override { return Standard().get_accFocus(focused); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
        return Standard().get_accSelection(selected);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Standard().get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return Standard().accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return Standard().accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return Standard().accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return Standard().accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return Standard().put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return Standard().put_accValue(child, value);
    }

private:
    // Only Release deletes the object.
    ~AccessibleControl() = default;

    IAccessible& Standard() const { return *standard_.Get(); }

    LONG OwnStates() const {
        LONG states = 0;
        if (!::IsWindowEnabled(window_)) {
            states |= STATE_SYSTEM_UNAVAILABLE;
        } else if (kind_ != ControlKind::Label) {
            states |= STATE_SYSTEM_FOCUSABLE;
            if (::GetFocus() == window_) states |= STATE_SYSTEM_FOCUSED;
        }
        if (!::IsWindowVisible(window_)) states |= STATE_SYSTEM_INVISIBLE;
        if (kind_ == ControlKind::CheckBox && ::SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            states |= STATE_SYSTEM_CHECKED;
        }
        if (kind_ == ControlKind::Link) states |= STATE_SYSTEM_LINKED;
        if (kind_ == ControlKind::Label) states |= STATE_SYSTEM_READONLY;
        return states;
    }

    platform::UniqueComReference<IAccessible> standard_;
    HWND window_;
    ControlKind kind_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

AccessibilityAnswers::~AccessibilityAnswers() {
    if (joinedComApartment_) ::CoUninitialize();
}

LRESULT AccessibilityAnswers::Answer(HWND window, ControlKind kind, WPARAM flags, LPARAM objectId) {
    // Compared as the 32-bit value it is: on 64-bit Windows the parameter may come sign-extended.
    if (static_cast<LONG>(static_cast<DWORD>(objectId)) != OBJID_CLIENT) return 0;
    if (!joinedComApartment_) {
        // S_FALSE: the thread had joined already, and is owed a leave all the same.
        joinedComApartment_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    auto* const createStandard = oleacc_.Find<decltype(::CreateStdAccessibleObject)>("CreateStdAccessibleObject");
    auto* const resultFromObject = oleacc_.Find<decltype(::LresultFromObject)>("LresultFromObject");
    if (createStandard == nullptr || resultFromObject == nullptr) return 0;
    platform::UniqueComReference<IAccessible> standard;
    void** const standardSlot = reinterpret_cast<void**>(standard.Receive());
    if (FAILED(createStandard(window, OBJID_CLIENT, __uuidof(IAccessible), standardSlot)) || !standard) return 0;
    const platform::UniqueComReference<IAccessible> control(new AccessibleControl(std::move(standard), window, kind));
    // The reply holds its own reference; ours goes with `control`. A negative reply is an error code.
    const LRESULT reply = resultFromObject(__uuidof(IAccessible), flags, control.Get());
    return reply > 0 ? reply : 0;
}

}  // namespace quillmere::toolkit
