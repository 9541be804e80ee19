/*
 * Turns a DialogTemplate into the binary extended template that the system reads, and creates
 * dialogs from it. BuildDialogTemplate writes the header and font through a TemplateWriter, then
 * WriteControl appends one record per control, its style and class chosen by kind.
 * CreateTemplateDialog returns a modeless dialog at once, while RunTemplateDialog returns when the
 * modal one ends. Both go through PreparedTemplate, which registers the control classes first,
 * because a dialog that names an unregistered class cannot be created.
 */
#include "app/win32/DialogTemplateWin32.h"

#include <commctrl.h>
#include <string>

namespace win32 {

namespace {

// Writes the template's words and strings, each field at the width the system reads.
class TemplateWriter {
public:
    void Word(std::uint16_t value) { bytes_.push_back(value); }
    void Dword(std::uint32_t value) {
        // The low half goes first, as a little-endian DWORD lies in memory: 0x50000001 is written
        // as 0x0001, then 0x5000.
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Text(const std::wstring& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        Word(0);
    }
    // Each control's record starts on a DWORD.
    void AlignToDword() {
        // The buffer counts 16-bit words, so an odd count means the end lies halfway through a
        // DWORD and one zero word fills it.
        if (bytes_.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<std::uint32_t> Finish() {
        // Padding to an even count lets the loop below read words in pairs without running past
        // the end.
        AlignToDword();
        std::vector<std::uint32_t> out(bytes_.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Words 1 and 0xFFFF become 0xFFFF0001, which has the same bytes in memory. Returning
            // 32-bit elements gives the template the DWORD alignment that the system asks for.
            out[i] = bytes_[2 * i] | static_cast<std::uint32_t>(bytes_[2 * i + 1]) << 16;
        }
        return out;
    }

private:
    // The template so far, in 16-bit units rather than bytes.
    std::vector<std::uint16_t> bytes_;
};

std::wstring Wide(const char* utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // With -1 as the input size the length includes the terminating null: "OK" gives 3 and a
    // string of 2. The second call writes that null onto the string's own terminator. A failed
    // conversion gives length 0 and an empty string.
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    return wide;
}

// Centring wins when both kCentre and kRight are set; with neither, the text is left-aligned.
DWORD TextAlignment(unsigned style) {
    if (style & kCentre) {
        return SS_CENTER;
    }
    return (style & kRight) ? SS_RIGHT : SS_LEFT;
}

DWORD EditStyle(unsigned style) {
    DWORD out = WS_BORDER | ((style & kRight) ? ES_RIGHT : ES_LEFT);
    out |= (style & kReadOnly) ? ES_READONLY : 0;
    // A multi-line edit takes Enter as a new line through ES_WANTRETURN, where the dialog would
    // otherwise press its default button. A single-line edit scrolls sideways instead, so its text
    // may be longer than the box.
    out |= (style & kMultiLine) ? ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | ES_AUTOVSCROLL
                                : ES_AUTOHSCROLL;
    return out;
}

// Gives only the bits that belong to the control's class. The same bit means different things to
// different classes, so they must match what ControlClass returns for the kind. ControlStyle adds
// the bits common to all windows.
DWORD KindStyle(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::GroupBox:
        return BS_GROUPBOX;
    case ControlKind::Label:
        return TextAlignment(control.style);
    case ControlKind::Picture:
        return SS_BITMAP;
    case ControlKind::Icon:
        return SS_ICON;
    case ControlKind::PushButton:
        return (control.style & kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    case ControlKind::RadioButton:
        return BS_AUTORADIOBUTTON;
    case ControlKind::CheckBox:
        return BS_AUTOCHECKBOX;
    case ControlKind::Edit:
        return EditStyle(control.style);
    case ControlKind::ComboBox:
        return CBS_DROPDOWNLIST | WS_VSCROLL;
    case ControlKind::ListView:
        return LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER;
    case ControlKind::Link:
        return 0;
    }
    return 0;
}

DWORD ControlStyle(const ControlTemplate& control) {
    DWORD style = WS_CHILD | KindStyle(control);
    // Visibility is the default and kHidden takes it away, whereas disabling and the tab stop must
    // be asked for.
    style |= (control.style & kHidden) ? 0 : WS_VISIBLE;
    style |= (control.style & kDisabled) ? WS_DISABLED : 0;
    style |= (control.style & kTabStop) ? WS_TABSTOP : 0;
    return style;
}

// A link's text carries its address, as the system's link control reads it.
std::wstring ControlText(const ControlTemplate& control) {
    std::wstring text = Wide(control.text);
    if (control.kind == ControlKind::Link && control.target != nullptr) {
        // A target of "a.txt" with the text "Read" gives <a href="a.txt">Read</a>. Neither part is
        // escaped, so a quote in the target would end the address early.
        return L"<a href=\"" + Wide(control.target) + L"\">" + text + L"</a>";
    }
    return text;
}

void WriteControl(TemplateWriter& out, const ControlTemplate& control) {
    // Must come before the first field, because the previous record's texts can end on an odd
    // word. The order and width of the fields below are fixed by the system's format.
    out.AlignToDword();
    out.Dword(0); // help id
    out.Dword(0); // extended style
    out.Dword(ControlStyle(control));
    for (const int value :
         {control.units.x, control.units.y, control.units.width, control.units.height}) {
        // The cast keeps the low 16 bits, which the system reads as a signed short, so a small
        // negative position survives.
        out.Word(static_cast<std::uint16_t>(value));
    }
    out.Dword(static_cast<std::uint32_t>(control.id));
    out.Text(ControlClass(control.kind));
    if (control.resource != 0) {
        // The marker 0xFFFF takes the place of a string and says that a resource number follows. A
        // control with a resource therefore gets no text.
        out.Word(0xFFFF); // a picture names its image by number
        out.Word(static_cast<std::uint16_t>(control.resource));
    } else {
        out.Text(ControlText(control));
    }
    out.Word(0); // no creation data
}

} // namespace

// WriteControl stores this name in the control's record. Group boxes, push buttons, radio buttons
// and check boxes share one class, and labels, pictures and icons another; only the style from
// KindStyle tells them apart.
const wchar_t* ControlClass(ControlKind kind) {
    switch (kind) {
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return WC_BUTTONW;
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::Icon:
        return WC_STATICW;
    case ControlKind::Edit:
        return WC_EDITW;
    case ControlKind::ComboBox:
        return WC_COMBOBOXW;
    case ControlKind::ListView:
        return WC_LISTVIEWW;
    case ControlKind::Link:
        return WC_LINK;
    }
    return WC_STATICW;
}

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate) {
    TemplateWriter out;
    out.Word(1);      // extended template, version 1
    out.Word(0xFFFF); // its signature
    out.Dword(0);     // help id
    out.Dword(0);     // extended style
    // WS_VISIBLE is left out, so a modeless dialog stays hidden until its caller shows it; the
    // modal call shows its own. DS_SHELLFONT includes DS_SETFONT, which obliges the template to
    // carry the font fields written below.
    out.Dword(DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    // Must equal the number of records the loop below writes, since the system reads exactly that
    // many.
    out.Word(static_cast<std::uint16_t>(dialogTemplate.controls.size()));
    for (const int value : {0, 0, dialogTemplate.units.width, dialogTemplate.units.height}) {
        out.Word(static_cast<std::uint16_t>(value));
    }
    out.Word(0); // no menu
    out.Word(0); // the dialog class
    out.Text(Wide(dialogTemplate.caption));
    out.Word(static_cast<std::uint16_t>(dialogTemplate.pointSize));
    out.Word(FW_NORMAL);
    // The italic flag is the low byte and the character set the high byte: DEFAULT_CHARSET is 1,
    // so the word is 0x0100.
    out.Word(DEFAULT_CHARSET << 8); // not italic; the character set
    out.Text(L"MS Shell Dlg");
    for (const ControlTemplate& control : dialogTemplate.controls) {
        WriteControl(out, control);
    }
    return out.Finish();
}

namespace {

// The template's words, with the control classes it names registered.
std::vector<std::uint32_t> PreparedTemplate(const DialogTemplate& dialogTemplate) {
    const INITCOMMONCONTROLSEX classes{
        sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&classes);
    return BuildDialogTemplate(dialogTemplate);
}

} // namespace

HWND CreateTemplateDialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                          LPARAM parameter) {
    // The words must live through the call below, which builds the dialog from them. Afterwards
    // the dialog no longer needs them, so they can go when this returns.
    const std::vector<std::uint32_t> words = PreparedTemplate(dialogTemplate);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                      reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner, proc,
                                      parameter);
}

INT_PTR RunTemplateDialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                          LPARAM parameter) {
    const std::vector<std::uint32_t> words = PreparedTemplate(dialogTemplate);
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                   reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner, proc,
                                   parameter);
}

} // namespace win32
