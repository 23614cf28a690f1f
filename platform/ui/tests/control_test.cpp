// The members of controls on the test form: read and written typed and by
// name (the two always agree), the language's values and failures, a user
// control's own properties, lists, option buttons, twips, state, tab stops
// and the focus, and handles on deleted controls.
#include <QApplication>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/tests/testform.h"

namespace {

using namespace qv::ui::testing;

// What a step gives: its value as text, or its failure's number.
QString outcome(const std::function<Variant()> &step)
{
    // Assigned inside the attempt, so a step that fails leaves it unused and the failure's number
    // is returned instead.
    Variant v;
    if (auto failure = qv::attempt([&] { v = step(); }))
        return QStringLiteral("error %1").arg(failure->number());
    // A step that only writes returns an empty Variant, which reads "(done)". Two writes therefore
    // compare equal when both succeed or when both fail with the same number, while a success
    // never equals a failure.
    return v.type() == qv::VarType::Empty ? QStringLiteral("(done)") : qv::vb::CStr(v);
}

// One row of the comparison between the two ways to a member: get and set go through the typed
// methods, while name is what the by-name calls use on the second form. The same written value is
// given to both.
struct TypedMember
{
    const char *name;
    Variant written;
    std::function<Variant(const Control &)> get;
    std::function<void(const Control &, const Variant &)> set; // empty: read-only
};

// The rows are worked through in this order and their writes add up on the forms, so a row can
// depend on an earlier one: Rows is set to 3 before Row is set to 2. A value need not suit every
// control, because failures are compared as well. For the read-only rows the written value is
// never used.
const std::vector<TypedMember> &typedMembers()
{
    using V = const Variant &;
    static const std::vector<TypedMember> members = {
        {"Name", "x", [](const Control &c) { return Variant(c.name()); }, {}},
        {"Index", qint32(1), [](const Control &c) { return Variant(qint32(c.index())); }, {}},
        {"Tag", "T", [](const Control &c) { return Variant(c.tag()); },
         [](const Control &c, V v) { c.setTag(v.asString()); }},
        {"Left", qint32(1001), [](const Control &c) { return Variant(qint32(c.left())); },
         [](const Control &c, V v) { c.setLeft(v.asLong()); }},
        {"Top", qint32(-30), [](const Control &c) { return Variant(qint32(c.top())); },
         [](const Control &c, V v) { c.setTop(v.asLong()); }},
        {"Width", qint32(1500), [](const Control &c) { return Variant(qint32(c.width())); },
         [](const Control &c, V v) { c.setWidth(v.asLong()); }},
        {"Height", qint32(-15), [](const Control &c) { return Variant(qint32(c.height())); },
         [](const Control &c, V v) { c.setHeight(v.asLong()); }},
        {"Enabled", false, [](const Control &c) { return Variant(c.enabled()); },
         [](const Control &c, V v) { c.setEnabled(v.asBool()); }},
        {"Visible", false, [](const Control &c) { return Variant(c.visible()); },
         [](const Control &c, V v) { c.setVisible(v.asBool()); }},
        {"TabStop", false, [](const Control &c) { return Variant(c.tabStop()); },
         [](const Control &c, V v) { c.setTabStop(v.asBool()); }},
        {"Text", "dos", [](const Control &c) { return Variant(c.text()); },
         [](const Control &c, V v) { c.setText(v.asString()); }},
        {"Caption", "C", [](const Control &c) { return Variant(c.caption()); },
         [](const Control &c, V v) { c.setCaption(v.asString()); }},
        {"ToolTipText", "T", [](const Control &c) { return Variant(c.toolTipText()); },
         [](const Control &c, V v) { c.setToolTipText(v.asString()); }},
        {"Value", qint32(1), [](const Control &c) { return c.value(); }, [](const Control &c, V v) { c.setValue(v); }},
        {"ListIndex", qint32(1), [](const Control &c) { return Variant(qint32(c.listIndex())); },
         [](const Control &c, V v) { c.setListIndex(v.asLong()); }},
        {"ListCount", qint32(1), [](const Control &c) { return Variant(qint32(c.listCount())); }, {}},
        {"Checked", true, [](const Control &c) { return Variant(c.checked()); },
         [](const Control &c, V v) { c.setChecked(v.asBool()); }},
        {"Interval", qint32(250), [](const Control &c) { return Variant(qint32(c.interval())); },
         [](const Control &c, V v) { c.setInterval(v.asLong()); }},
        {"MaxLength", qint32(4), [](const Control &c) { return Variant(qint32(c.maxLength())); },
         [](const Control &c, V v) { c.setMaxLength(v.asLong()); }},
        {"Alignment", qint32(2), [](const Control &c) { return Variant(qint32(c.alignment())); },
         [](const Control &c, V v) { c.setAlignment(v.asLong()); }},
        {"Min", 10.0, [](const Control &c) { return Variant(c.min()); },
         [](const Control &c, V v) { c.setMin(v.asDouble()); }},
        {"Max", 90.0, [](const Control &c) { return Variant(c.max()); },
         [](const Control &c, V v) { c.setMax(v.asDouble()); }},
        {"Sorted", true, [](const Control &c) { return Variant(c.sorted()); },
         [](const Control &c, V v) { c.setSorted(v.asBool()); }},
        {"SortKey", qint32(2), [](const Control &c) { return Variant(qint32(c.sortKey())); },
         [](const Control &c, V v) { c.setSortKey(v.asLong()); }},
        {"SortOrder", qint32(1), [](const Control &c) { return Variant(qint32(c.sortOrder())); },
         [](const Control &c, V v) { c.setSortOrder(v.asLong()); }},
        {"GridLines", true, [](const Control &c) { return Variant(c.gridLines()); },
         [](const Control &c, V v) { c.setGridLines(v.asBool()); }},
        {"FullRowSelect", true, [](const Control &c) { return Variant(c.fullRowSelect()); },
         [](const Control &c, V v) { c.setFullRowSelect(v.asBool()); }},
        {"MultiSelect", true, [](const Control &c) { return Variant(c.multiSelect()); },
         [](const Control &c, V v) { c.setMultiSelect(v.asBool()); }},
        {"HideSelection", false, [](const Control &c) { return Variant(c.hideSelection()); },
         [](const Control &c, V v) { c.setHideSelection(v.asBool()); }},
        {"LabelEdit", qint32(1), [](const Control &c) { return Variant(qint32(c.labelEdit())); },
         [](const Control &c, V v) { c.setLabelEdit(v.asLong()); }},
        {"View", qint32(3), [](const Control &c) { return Variant(qint32(c.view())); },
         [](const Control &c, V v) { c.setView(v.asLong()); }},
        {"Checkboxes", true, [](const Control &c) { return Variant(c.checkboxes()); },
         [](const Control &c, V v) { c.setCheckboxes(v.asBool()); }},
        {"FontName", "Arial", [](const Control &c) { return Variant(c.fontName()); },
         [](const Control &c, V v) { c.setFontName(v.asString()); }},
        {"Rows", qint32(3), [](const Control &c) { return Variant(qint32(c.rows())); },
         [](const Control &c, V v) { c.setRows(v.asLong()); }},
        {"Cols", qint32(2), [](const Control &c) { return Variant(qint32(c.cols())); },
         [](const Control &c, V v) { c.setCols(v.asLong()); }},
        {"FixedRows", qint32(0), [](const Control &c) { return Variant(qint32(c.fixedRows())); },
         [](const Control &c, V v) { c.setFixedRows(v.asLong()); }},
        {"Row", qint32(2), [](const Control &c) { return Variant(qint32(c.row())); },
         [](const Control &c, V v) { c.setRow(v.asLong()); }},
        {"Col", qint32(1), [](const Control &c) { return Variant(qint32(c.col())); },
         [](const Control &c, V v) { c.setCol(v.asLong()); }},
        {"RowSel", qint32(1), [](const Control &c) { return Variant(qint32(c.rowSel())); },
         [](const Control &c, V v) { c.setRowSel(v.asLong()); }},
        {"ColSel", qint32(0), [](const Control &c) { return Variant(qint32(c.colSel())); },
         [](const Control &c, V v) { c.setColSel(v.asLong()); }},
        {"TopRow", qint32(1), [](const Control &c) { return Variant(qint32(c.topRow())); },
         [](const Control &c, V v) { c.setTopRow(v.asLong()); }},
        {"WordWrap", true, [](const Control &c) { return Variant(c.wordWrap()); },
         [](const Control &c, V v) { c.setWordWrap(v.asBool()); }},
        {"Redraw", false, [](const Control &c) { return Variant(c.redraw()); },
         [](const Control &c, V v) { c.setRedraw(v.asBool()); }},
        {"BackColor", qint32(0xE0E0E0), [](const Control &c) { return Variant(qint32(c.backColor())); },
         [](const Control &c, V v) { c.setBackColor(v.asLong()); }},
        {"ForeColor", qint32(0x808080), [](const Control &c) { return Variant(qint32(c.foreColor())); },
         [](const Control &c, V v) { c.setForeColor(v.asLong()); }},
        {"FontSize", 12.0, [](const Control &c) { return Variant(c.fontSize()); },
         [](const Control &c, V v) { c.setFontSize(v.asDouble()); }},
        {"FontBold", true, [](const Control &c) { return Variant(c.fontBold()); },
         [](const Control &c, V v) { c.setFontBold(v.asBool()); }},
        {"MousePointer", qint32(11), [](const Control &c) { return Variant(qint32(c.mousePointer())); },
         [](const Control &c, V v) { c.setMousePointer(v.asLong()); }},
        {"AutoSize", true, [](const Control &c) { return Variant(c.autoSize()); },
         [](const Control &c, V v) { c.setAutoSize(v.asBool()); }},
        {"AutoRedraw", true, [](const Control &c) { return Variant(c.autoRedraw()); },
         [](const Control &c, V v) { c.setAutoRedraw(v.asBool()); }},
        {"BorderStyle", qint32(0), [](const Control &c) { return Variant(qint32(c.borderStyle())); },
         [](const Control &c, V v) { c.setBorderStyle(v.asLong()); }},
        {"FontTransparent", false, [](const Control &c) { return Variant(c.fontTransparent()); },
         [](const Control &c, V v) { c.setFontTransparent(v.asBool()); }},
        {"CurrentX", 96.0, [](const Control &c) { return Variant(c.currentX()); },
         [](const Control &c, V v) { c.setCurrentX(v.asDouble()); }},
        {"CurrentY", 160.0, [](const Control &c) { return Variant(c.currentY()); },
         [](const Control &c, V v) { c.setCurrentY(v.asDouble()); }},
        {"ScaleWidth", 0.0, [](const Control &c) { return Variant(c.scaleWidth()); }, {}},
        {"ScaleHeight", 0.0, [](const Control &c) { return Variant(c.scaleHeight()); }, {}},
        {"ScaleMode", qint32(1), [](const Control &c) { return Variant(qint32(c.scaleMode())); },
         [](const Control &c, V v) { c.setScaleMode(v.asLong()); }},
    };
    return members;
}

// Runs each row against each control, and against the form itself, whether or not the control has
// the member. A control that lacks it must fail with the same number both ways, so adding a member
// to only one of the two paths shows up here.
TEST(ControlMembers, TypedAndByNameAgreeOnEveryControlAndMember)
{
    // Two forms of the same make: one is touched only through the typed methods and the other only
    // by name. On a single form the second write would find the first one's result, and a by-name
    // write that did nothing would pass unnoticed.
    TestForm typed, byName;
    const QList<Control> a = typed.window().controls() << typed.window().self();
    const QList<Control> b = byName.window().controls() << byName.window().self();
    // Fatal rather than an EXPECT, because the loop below uses the indices of one list in the
    // other.
    ASSERT_EQ(a.size(), b.size());
    for (const TypedMember &m : typedMembers()) {
        // A member is tried on the whole form before the next member starts, so the pairs of
        // controls at the same index have been through the same writes whenever they are compared.
        for (qsizetype i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(a[i].name().toStdString() + "." + m.name);
            const QString member = QString::fromLatin1(m.name);
            // Compared before the write too, so that differing starting values are caught even
            // where the write would hide them.
            EXPECT_EQ(outcome([&] { return m.get(a[i]); }), outcome([&] { return b[i].get(member); }));
            if (!m.set)
                continue;
            const QString wroteTyped = outcome([&] {
                m.set(a[i], m.written);
                return Variant();
            });
            const QString wroteByName = outcome([&] {
                b[i].set(member, m.written);
                return Variant();
            });
            EXPECT_EQ(wroteTyped, wroteByName);
            // Read again after the write, even when the write failed: a failed write must leave
            // both controls reading the same as well.
            EXPECT_EQ(outcome([&] { return m.get(a[i]); }), outcome([&] { return b[i].get(member); }));
        }
    }
    // The indexed members, with and without an index.
    for (const char *control : {"cboProvincia", "lstDatos", "txtNombre", "grdTabla"}) {
        // Only the typed form is needed from here on, since these are reads and both ways can be
        // asked of the same control. The four controls are of different kinds, so several of the
        // calls are expected to fail, and the failures have to agree.
        SCOPED_TRACE(control);
        const Control c = typed[control];
        EXPECT_EQ(outcome([&] { return Variant(qint32(c.itemData(1))); }),
                  outcome([&] { return c.get("ItemData", 1); }));
        // Index 9 is past the end of the short lists on the form, so this compares how a bad index
        // is answered; the lower-case name also checks that the lookup ignores case.
        EXPECT_EQ(outcome([&] { return Variant(c.list(9)); }), outcome([&] { return c.get("list", 9); }));
        EXPECT_EQ(outcome([&] { return Variant(qint32(c.colWidth(1))); }),
                  outcome([&] { return c.get("ColWidth", 1); }));
        EXPECT_EQ(outcome([&] { return Variant(qint32(c.colAlignment(0))); }),
                  outcome([&] { return c.get("ColAlignment", 0); }));
        EXPECT_EQ(outcome([&] { return Variant(c.rowIsVisible(0)); }),
                  outcome([&] { return c.get("RowIsVisible", 0); }));
    }
}

// Writes by name and reads back by name, then looks at the Qt objects underneath, so that a value
// merely remembered by the handle and never passed on to Qt would be found out.
TEST(ControlMembers, WrittenByNameReadBackAsTheLanguageHasThem)
{
    TestForm f;
    // The value read is listed apart from the one written because they can differ: the string "2"
    // written to the check box reads back as the number 2, "DOS" written to the list box reads as
    // its item "dos", and " importe " reads as "IMPORTE" after the user control has trimmed and
    // capitalised it.
    struct Case
    {
        const char *control;
        const char *member;
        Variant written;
        Variant read;
    };
    // The cases share one form and run in order. The progress bar needs this: Max becomes 200 and
    // Min 50 before Value is set to 140, which the initial range of 0 to 100 would refuse. Where a
    // member occurs twice for a control, the later value is the one that the Qt checks after the
    // loop see.
    const Case cases[] = {
        {"txtNombre", "Text", "Ana", "Ana"},
        {"txtNombre", "value", "Luis", "Luis"},
        {"txtNotas", "TEXT", "a\nb", "a\nb"},
        {"lblTitulo", "Caption", "Título", "Título"},
        {"lblTitulo", "Value", "Otro", "Otro"},
        {"cmdAceptar", "Caption", "&Aceptar", "&Aceptar"},
        {"chkActivo", "Value", qint32(1), qint16(1)},
        {"chkActivo", "Value", "2", qint16(2)},
        {"chkActivo", "Caption", "Activo", "Activo"},
        {"fraTipo", "Caption", "Tipo", "Tipo"},
        {"lstDatos", "Value", "DOS", "dos"}, // a list box's default member is its Text
        {"mnuArchivo", "Caption", "&Fichero", "&Fichero"},
        {"mnuSalir", "Enabled", false, false},
        {"mnuSalir", "Checked", true, true},
        {"mnuSalir", "Visible", false, false},
        {"mnuSalir", "ToolTipText", "Cierra", "Cierra"},
        {"txtNombre", "Tag", "MSG:T1", "MSG:T1"},
        {"linSeparador", "Tag", "x", "x"},
        {"tmrReloj", "Tag", "t", "t"},
        {"grdTabla", "ToolTipText", "Rejilla", "Rejilla"},
        {"tvwArbol", "Enabled", false, false},
        {"cmdAceptar", "Enabled", false, false},
        {"cmdAceptar", "TabStop", false, false},
        {"picContenedor", "TabStop", true, true},
        {"txtNombre", "MaxLength", qint32(9), qint32(9)},
        {"txtNombre", "MaxLength", qint32(0), qint32(0)},
        {"txtNotas", "MaxLength", "12", qint32(12)},
        {"txtNombre", "Alignment", qint32(1), qint16(1)},
        {"txtNombre", "Alignment", qint32(2), qint16(2)},
        {"txtNotas", "Alignment", qint32(1), qint16(1)},
        {"tmrReloj", "Interval", qint32(500), qint32(500)},
        {"tmrReloj", "Enabled", true, true},
        {"prgAvance", "Max", qint32(200), 200.0},
        {"prgAvance", "Min", qint32(50), 50.0},
        {"prgAvance", "Value", qint32(140), 140.0},
        {"txtDentro", "Left", qint32(1001), qint32(1001)},
        {"grdTabla", "Width", qint32(1500), qint32(1500)},
        {"ctlImporte", "Top", qint32(7), qint32(7)},
        {"ctlImporte", "lngMaxLength", "12", qint32(12)},
        {"ctlImporte", "STRFORMATO", " importe ", "IMPORTE"},
        {"ctlImporte", "booSigno", true, true},
        {"ctlImporte", "text", "  abc ", "abc"},
        {"ctlImporte", "Tag", "TTT:X", "TTT:X"},
        {"lvwLista", "sorted", true, true},
        {"lvwLista", "SortKey", "3", qint16(3)},
        {"lvwLista", "SortOrder", qint32(1), qint16(1)},
        {"lvwLista", "GridLines", true, true},
        {"lvwLista", "FullRowSelect", true, true},
        {"lvwLista", "MultiSelect", true, true},
        {"lvwLista", "HideSelection", false, false},
        {"lvwLista", "LabelEdit", qint32(1), qint16(1)},
        {"lvwLista", "View", qint32(3), qint16(3)},
        {"lvwLista", "Checkboxes", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        const Control control = f[c.control];
        control.set(c.member, c.written);
        EXPECT_EQ(control.get(c.member), c.read);
    }
    // From here on the state left by the last write of each member is checked in Qt's own terms.
    EXPECT_EQ(f.txtNotas->toPlainText(), "a\nb");
    EXPECT_EQ(f.mnuArchivo->title(), "&Fichero");
    // The check box was written 1 and then "2"; 2 is the grayed state, which Qt calls partially
    // checked.
    EXPECT_EQ(f.chkActivo->checkState(), Qt::PartiallyChecked);
    // "DOS" was matched against the items without regard to case and selected the second one, row
    // 1; the item's own text was not changed.
    EXPECT_EQ(f.lstDatos->currentRow(), 1);
    // Alignment 2 is centred and 1 is right. The single-line box holds it as its own alignment,
    // the multi-line one in the default text option of its document, so the two are read from
    // different places.
    EXPECT_TRUE(f.txtNombre->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(f.txtNotas->document()->defaultTextOption().alignment() & Qt::AlignRight);
    EXPECT_EQ(f.cmdAceptar->focusPolicy() & Qt::TabFocus, 0);
    // The timer runs only because the interval of 500 and Enabled were both set; either alone
    // would leave it stopped.
    EXPECT_TRUE(f.tmrReloj->isActive());
    EXPECT_EQ(f.prgAvance->value(), 140);
    // The string "12" was converted for the user control's own property, which hands the limit on
    // to its inner edit box.
    EXPECT_EQ(f.ctlImporte->inner()->maxLength(), 12);
    EXPECT_EQ(f.window().control("ctlImporte").get("lngCodigo"), Variant(qint32(27)));
    // The list view's settings are Qt's own where Qt has them.
    EXPECT_EQ(f.lvwLista->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(f.lvwLista->allColumnsShowFocus());
    EXPECT_EQ(f.lvwLista->editTriggers(), QAbstractItemView::NoEditTriggers);
    // With HideSelection false the selection must stay visible when the list loses the focus,
    // which is done by giving the inactive palette group the same highlight colour as the active
    // one.
    const QPalette p = f.lvwLista->palette();
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
}

// Captions and tool tips are shown as written: Qt would take a text that
// begins with a tag for rich text.
TEST(ControlMembers, CaptionsAndToolTipsAreShownAsPlainText)
{
    // Covers a label, whose text format can be fixed to plain, and tool tips, which have no such
    // setting and so need their text prepared before Qt gets it.
    TestForm f;
    const Control label = f["lblTitulo"];
    label.setCaption("<b>x</b>");
    EXPECT_EQ(f.lblTitulo->textFormat(), Qt::PlainText);
    EXPECT_EQ(f.lblTitulo->text(), "<b>x</b>");
    EXPECT_EQ(label.caption(), "<b>x</b>");
    for (const char *name : {"txtNombre", "mnuSalir", "grdTabla"}) {
        SCOPED_TRACE(name);
        const Control c = f[name];
        c.setToolTipText("<b>x</b> & y");
        EXPECT_EQ(c.toolTipText(), "<b>x</b> & y");
        EXPECT_EQ(c.get("ToolTipText"), Variant("<b>x</b> & y"));
        // A menu item has no widget, so its tool tip is taken from the form's menu object; for the
        // others the handle's widget is asked.
        const QString shown = c.kind() == ControlKind::Menu ? f.mnuSalir->toolTip() : c.widget()->toolTip();
        QTextDocument document;
        // What Qt was given may be escaped markup, so its exact form is not compared. It is
        // rendered as Qt would render it, and the visible text must be the one that was set, tag
        // and ampersand included.
        document.setHtml(shown);
        EXPECT_EQ(document.toPlainText(), "<b>x</b> & y");
        // A plain text is given to Qt as it is.
        c.setToolTipText("Nombre y apellidos");
        // This text holds nothing that Qt could take for markup, so it must reach Qt unaltered,
        // and it must also replace the escaped one set before.
        EXPECT_EQ(c.kind() == ControlKind::Menu ? f.mnuSalir->toolTip() : c.widget()->toolTip(), "Nombre y apellidos");
        EXPECT_EQ(c.toolTipText(), "Nombre y apellidos");
    }
    // A tool tip set through Qt since is read as Qt has it.
    f.txtNombre->setToolTip("<i>Qt</i>");
    // The getter must not answer with the text remembered from setToolTipText, which no longer
    // matches what the widget holds.
    EXPECT_EQ(f["txtNombre"].toolTipText(), "<i>Qt</i>");
}

// Error 438 stands for a member that the control does not have, 383 for one that cannot be written
// (or a text that is not in the list), 380 for a value out of range and 13 for a value of the
// wrong type.
TEST(ControlMembers, MissingOrReadOnlyMembersFailDetectably)
{
    TestForm f;
    struct Case
    {
        const char *control;
        const char *member;
        int number;
    };
    // The two rows with 13 differ from the rest: picPagina does have Picture and MouseIcon, but
    // they cannot be read or written through a Variant by name. On picContenedor the same Picture
    // is 438, since that control has no such member. SetFocus and Cls are methods, so asking for
    // them as properties is 438 too.
    const Case cases[] = {
        {"txtNombre", "Caption", 438},     {"lblTitulo", "Text", 438},         {"cmdAceptar", "Text", 438},
        {"cmdAceptar", "Value", 438},      {"fraTipo", "Text", 438},           {"fraTipo", "Value", 438},
        {"linSeparador", "Enabled", 438},  {"linSeparador", "Text", 438},      {"linSeparador", "ToolTipText", 438},
        {"tmrReloj", "Left", 438},         {"tmrReloj", "Visible", 438},       {"mnuSalir", "Width", 438},
        {"lblTitulo", "TabStop", 438},     {"fraTipo", "TabStop", 438},        {"mnuSalir", "TabStop", 438},
        {"cmdAceptar", "MaxLength", 438},  {"picContenedor", "Caption", 438},  {"lblTitulo", "Alignment", 438},
        {"txtNombre", "NoExiste", 438},    {"ctlImporte", "strNoExiste", 438}, {"tvwArbol", "ListIndex", 438},
        {"chkActivo", "Checked", 438},     {"txtNombre", "Min", 438},          {"txtNombre", "SetFocus", 438},
        {"tvwArbol", "Sorted", 438},       {"lstDatos", "MultiSelect", 438},   {"grdTabla", "GridLines", 438},
        {"picContenedor", "Picture", 438}, {"txtNombre", "CurrentX", 438},     {"lblTitulo", "AutoSize", 438},
        {"mnuSalir", "BackColor", 438},    {"tmrReloj", "FontSize", 438},      {"txtNombre", "Cls", 438},
        {"picPagina", "Picture", 13},      {"picPagina", "MouseIcon", 13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        const Control control = f[c.control];
        EXPECT_EQ(failureNumber([&] { control.get(c.member); }), c.number);
        // The string "1" converts to a number, so for the members that are missing the failure
        // cannot be blamed on the value; it has to come from the lookup.
        EXPECT_EQ(failureNumber([&] { control.set(c.member, Variant("1")); }), c.number);
    }
    auto missing = qv::attempt([&] { f["lblTitulo"].get("Text"); });
    EXPECT_EQ(missing->description(), "El objeto no acepta esta propiedad o método");

    // A wrong value for the member is 380 or 13, not a silent change.
    const struct
    {
        const char *control;
        const char *member;
        Variant value;
        int number;
    } bad[] = {
        {"ctlImporte", "lngCodigo", qint32(1), 383},
        {"txtNombre", "Name", "otro", 383},
        {"lstDatos", "ListCount", qint32(1), 383},
        {"chkActivo", "Value", qint32(3), 380},
        {"cboProvincia", "ListIndex", qint32(3), 380},
        {"lstDatos", "ListIndex", qint32(-2), 380},
        {"cboProvincia", "Text", "Madrid", 383},
        {"lstDatos", "Value", "tres", 383},
        {"txtNombre", "Left", "abc", 13},
        {"ctlImporte", "lngMaxLength", "abc", 13},
        {"grdTabla", "Width", qint32(-15), 380},
        {"txtNombre", "MaxLength", qint32(-1), 380},
        {"txtNotas", "Alignment", qint32(3), 380},
        {"prgAvance", "Min", qint32(100), 380}, // not below Max
        {"prgAvance", "Max", qint32(0), 380},   // not above Min
        {"prgAvance", "Value", qint32(101), 380},
        {"lvwLista", "SortKey", qint32(-1), 380},
        {"lvwLista", "SortOrder", qint32(2), 380},
        {"lvwLista", "LabelEdit", qint32(2), 380},
        {"lvwLista", "View", qint32(4), 380},
        {"lvwLista", "Sorted", "quizá", 13},
        {"picPagina", "Image", qint32(1), 383},
        {"picPagina", "ScaleWidth", qint32(1), 383},
        {"picPagina", "ScaleMode", qint32(3), 380},
        {"picPagina", "BorderStyle", qint32(2), 380},
        {"lblTitulo", "BackColor", qint32(-1), 380},
        {"lblTitulo", "ForeColor", qint32(0x1000000), 380},
        {"txtNombre", "FontSize", qint32(0), 380},
        {"txtNombre", "MousePointer", qint32(16), 380},
    };
    // The values go in by name only; that the typed setters fail alike is the business of the
    // agreement test.
    for (const auto &c : bad) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        EXPECT_EQ(failureNumber([&] { f[c.control].set(c.member, c.value); }), c.number);
    }
    // The refused writes must have left nothing behind: the box is still unchecked, nothing is
    // selected in either list, and the progress range is still 0 to 100.
    EXPECT_EQ(f.chkActivo->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.cboProvincia->currentIndex(), -1);
    EXPECT_EQ(f.lstDatos->currentRow(), -1);
    EXPECT_EQ(f.prgAvance->minimum(), 0);
    EXPECT_EQ(f.prgAvance->maximum(), 100);
}

// A property that the user control declares itself takes precedence over the standard member of
// the same name, whichever way it is reached. The typed setEnabled and setText therefore have to
// go through the control's own property rather than straight to the QWidget.
TEST(ControlMembers, UserControlPropertiesShadowStandardMembersTypedAndByName)
{
    TestForm f;
    const Control c = f["ctlImporte"];
    c.set("enabled", false);
    // The control's own Enabled switches its inner box. Had the standard member been used, the
    // outer widget would be disabled, which the next check rules out.
    EXPECT_FALSE(f.ctlImporte->inner()->isEnabled());
    EXPECT_TRUE(f.ctlImporte->isEnabled()); // its own Enabled, not the widget's
    EXPECT_EQ(c.get("ENABLED"), Variant(false));
    c.setEnabled(true);
    EXPECT_TRUE(f.ctlImporte->inner()->isEnabled());
    // Its own Text, which trims, typed as well.
    c.setText("  12,50 ");
    EXPECT_EQ(f.ctlImporte->inner()->text(), "12,50");
    // Put in behind the handle's back with its spaces, so the "7" read below shows that the
    // control's own getter ran; reading the inner box directly would give " 7 ".
    f.ctlImporte->inner()->setText(" 7 ");
    EXPECT_EQ(c.text(), "7");
    EXPECT_EQ(c.get("Text"), Variant("7"));
    // Standard members it does not declare still work; others it lacks.
    c.setToolTipText("Importe");
    EXPECT_EQ(c.get("ToolTipText"), Variant("Importe"));
    EXPECT_EQ(failureNumber([&] { c.get("Caption"); }), 438);
    // Having a Text of its own does not give the control a default member, so value() fails here,
    // unlike on the combo subclass in the next test.
    EXPECT_EQ(failureNumber([&] { c.value(); }), 438);
}

// Here the control derives from a Qt class that is known by kind, so three layers meet: the
// properties of its own, its own Text in place of the combo's, and the standard combo members for
// the rest.
TEST(ControlMembers, OwnPropertiesOfASubclassOfAQtControlAreMembers)
{
    TestForm f;
    const Control c = f["ctlSiNo"];
    EXPECT_EQ(c.kind(), ControlKind::ComboBox);
    c.set("strToolTipText", "Responda");
    EXPECT_EQ(f.ctlSiNo->toolTip(), "Responda");
    c.set("TEXT", " n ");
    // The control's own Text trims and capitalises, so " n " comes back as "N"; a plain combo
    // would not do this.
    EXPECT_EQ(c.get("Text"), Variant("N"));
    // The typed members and the default member take its own Text too.
    c.setText(" s");
    EXPECT_EQ(c.text(), "S");
    c.setValue("n ");
    EXPECT_EQ(c.value(), Variant("N"));
    // The standard members of its kind still work.
    EXPECT_EQ(c.get("ListIndex"), Variant(qint16(1)));
    EXPECT_EQ(failureNumber([&] { c.get("strNoExiste"); }), 438);
}

// Goes through selection, item data and item texts of a combo and then of a list box, mixing typed
// and by-name calls on the same control so that each sees what the other did.
TEST(ControlLists, ListIndexAndItemDataOfComboAndListBoxes)
{
    TestForm f;
    const Control cbo = f["cboProvincia"];
    // Nothing is selected on a fresh form, although the combo already holds three items; -1 is the
    // index for that.
    EXPECT_EQ(cbo.listIndex(), -1);
    EXPECT_EQ(cbo.get("ListCount"), Variant(qint16(3)));
    EXPECT_EQ(cbo.get("ItemData", 1), Variant(qint32(48)));
    EXPECT_EQ(cbo.get("List", 2), Variant("Gipuzkoa"));
    EXPECT_EQ(failureNumber([&] { cbo.get("ItemData", 3); }), 381);
    // Leaving the index out counts as a bad index (381), the same as one past the end. Only a
    // control that has no ItemData at all, like the text box below, answers 438.
    EXPECT_EQ(failureNumber([&] { cbo.get("ItemData"); }), 381);
    EXPECT_EQ(failureNumber([&] { f["txtNombre"].get("ItemData"); }), 438);

    int changed = 0;
    // Counts the signal to show that selecting by name goes through the real QComboBox: moving
    // from -1 to 2 must raise it exactly once.
    QObject::connect(f.cboProvincia, &QComboBox::currentIndexChanged, [&] { ++changed; });
    cbo.set("listindex", qint32(2));
    EXPECT_EQ(changed, 1); // Qt's change signal, raised at once
    EXPECT_EQ(cbo.get("Text"), Variant("Gipuzkoa"));
    EXPECT_EQ(cbo.itemData(cbo.listIndex()), 20);
    cbo.set("ItemData", 2, qint32(99));
    // Item data lives in the combo's own Qt::UserRole, so code that works on the QComboBox
    // directly sees the same number.
    EXPECT_EQ(f.cboProvincia->itemData(2, Qt::UserRole).toInt(), 99);
    cbo.set("List", 0, "Araba");
    EXPECT_EQ(f.cboProvincia->itemText(0), "Araba");
    cbo.setText("bizkaia"); // selects the item, as a list without edit part does
    EXPECT_EQ(cbo.listIndex(), 1);
    cbo.setListIndex(-1);
    EXPECT_EQ(cbo.get("Text"), Variant(""));

    // Appending to an empty combo selects nothing.
    cbo.clearItems();
    // Left to itself, a QComboBox that is not editable makes the first item added to an empty box
    // current, so index 0 would be selected here. addItem returns the position of the new item.
    EXPECT_EQ(cbo.addItem("x"), 0);
    EXPECT_EQ(cbo.listIndex(), -1);

    const Control lst = f["lstDatos"];
    EXPECT_EQ(lst.listIndex(), -1);
    // With no row selected the default member is an empty string and not a failure.
    EXPECT_EQ(lst.value(), Variant(""));
    // Item data can be given before the item is selected; it belongs to the position and is read
    // back by index further down.
    lst.setItemData(1, 7);
    lst.set("ListIndex", qint32(1));
    EXPECT_EQ(lst.text(), "dos");
    EXPECT_EQ(lst.value(), Variant("dos"));
    EXPECT_EQ(lst.get("ItemData", 1), Variant(qint32(7)));
    // Writing the default member selects the item that matches without regard to case: "UNO" finds
    // the first one.
    lst.setValue("UNO");
    EXPECT_EQ(lst.listIndex(), 0);
    // The list held two items, so the new one gets index 2 and the count becomes 3.
    EXPECT_EQ(lst.addItem("tres"), 2);
    EXPECT_EQ(lst.listCount(), 3);
    EXPECT_EQ(failureNumber([&] { f["txtNombre"].addItem("x"); }), 438);
}

// The buttons share one name and are told apart by their index, and selecting one has to clear the
// other as in any option group.
TEST(ControlMembers, OptionButtonsOfAnArrayCanBeClearedAndSelected)
{
    TestForm f;
    const Window w = f.window();
    w.control("optTipo", 0).setValue(true);
    EXPECT_TRUE(f.opt0->isChecked());
    w.control("optTipo", 1).set("Value", true);
    EXPECT_FALSE(f.opt0->isChecked());
    // The button that lost its mark through Qt's exclusivity must read false through the handle
    // too, not just in Qt.
    EXPECT_EQ(w.control("optTipo", 0).value(), Variant(false));
    // Qt keeps the checked button of a group checked; the language clears it.
    w.control("optTipo", 1).set("Value", false);
    EXPECT_FALSE(f.opt1->isChecked());
    // Clearing needs the exclusivity out of the way for a moment; it must be on again afterwards,
    // or the group would allow two buttons to be checked at once.
    EXPECT_TRUE(f.opt1->autoExclusive());
    w.control("optTipo", 0).setValue(true);
    EXPECT_TRUE(f.opt0->isChecked());
}

// Twips are finer than pixels, so the exact value written has to be remembered beside the widget's
// geometry. 1001 twips are 66.7 pixels and become 67, but 67 pixels would read back as 1005.
TEST(ControlGeometry, TwipsRoundTripWhileThePixelsAreRounded)
{
    TestForm f;
    const Control c = f["txtNombre"];
    const struct
    {
        int twips;
        int pixels;
    } cases[] = {{1001, 67}, {1500, 100}, {7, 0}, {8, 1}, {0, 0}, {-30, -2}};
    // The pairs bracket the rounding at half a pixel: 7 twips are 0.47 of a pixel and give 0, 8
    // are 0.53 and give 1. The negative pair shows that positions left of or above the corner are
    // kept too.
    for (const auto &t : cases) {
        SCOPED_TRACE(t.twips);
        c.setLeft(t.twips);
        c.setTop(t.twips);
        EXPECT_EQ(c.left(), t.twips);
        EXPECT_EQ(c.top(), t.twips);
        EXPECT_EQ(f.txtNombre->x(), t.pixels);
        EXPECT_EQ(f.txtNombre->y(), t.pixels);
    }
    c.setWidth(1001);
    c.setHeight(301);
    // 1001 / 15 rounds to 67 and 301 / 15, about 20.07, to 20.
    EXPECT_EQ(f.txtNombre->size(), QSize(67, 20));
    EXPECT_EQ(c.width(), 1001);
    EXPECT_EQ(c.height(), 301);
    // Once Qt places the widget elsewhere, the pixels hold.
    f.txtNombre->setGeometry(10, 20, 30, 40);
    // The remembered twips no longer match the widget, so they are dropped and the pixels are
    // multiplied out: 10, 20, 30 and 40 give 150, 300, 450 and 600.
    EXPECT_EQ(c.left(), 150);
    EXPECT_EQ(c.top(), 300);
    EXPECT_EQ(c.width(), 450);
    EXPECT_EQ(c.height(), 600);
    // Positions inside a container are relative to it.
    f.picContenedor->move(100, 100);
    f.txtDentro->move(2, 3);
    // 2 and 3 pixels inside the box give 30 and 45 twips; measured from the form, Left would have
    // been 102 * 15 = 1530.
    EXPECT_EQ(f["txtDentro"].left(), 30);
    EXPECT_EQ(f["txtDentro"].get("Top"), Variant(qint32(45)));
}

// Qt's isEnabled and isVisible take the parents into account, while the language reads the
// control's own setting. The test sets the two apart with a disabled frame and with a form that
// was never shown.
TEST(ControlState, EnabledAndVisibleAreTheControlsOwn)
{
    TestForm f;
    const Window w = f.window();
    f.fraTipo->setEnabled(false);
    EXPECT_FALSE(f.opt0->isEnabled());
    // Qt reports the option button as disabled because of its frame, yet its own setting was never
    // changed and must still read true.
    EXPECT_TRUE(w.control("optTipo", 0).enabled());
    EXPECT_FALSE(w.control("fraTipo").enabled());
    // The form has never been shown: its children still read visible.
    EXPECT_TRUE(w.control("txtNombre").visible());
    // The form itself has no parent to wait for: not being shown is its own state, so it reads
    // false.
    EXPECT_FALSE(w.self().visible());
    w.control("txtNombre").setVisible(false);
    EXPECT_FALSE(w.control("txtNombre").visible());
    EXPECT_EQ(w.control("txtNombre").get("Visible"), Variant(false));
    // A timer enabled with interval 0 reads enabled but does not run.
    const Control tmr = w.control("tmrReloj");
    tmr.setEnabled(true);
    EXPECT_TRUE(tmr.enabled());
    EXPECT_FALSE(f.tmrReloj->isActive());
    // Enabled was already set, so giving an interval is enough to start the timer without enabling
    // it again.
    tmr.set("Interval", qint32(100));
    EXPECT_TRUE(f.tmrReloj->isActive());
    tmr.set("Enabled", false);
    EXPECT_FALSE(f.tmrReloj->isActive());
}

// Uses a small form of its own because the result depends on the tab order, which Qt takes from
// the order in which the widgets are created: first, skipped, box, last.
TEST(ControlFocus, TabStopTakesAControlOutOfTheTabOrderAndSetFocusGivesItTheFocus)
{
    QWidget form;
    form.setObjectName("frmFoco");
    auto first = named<QLineEdit>(&form, "txtPrimero");
    auto skipped = named<QLineEdit>(&form, "txtSaltado");
    auto box = named<TypedBoxStandIn>(&form, "ctlImporte");
    auto last = named<QLineEdit>(&form, "txtUltimo");
    const Window w(&form);
    // SetFocus needs a control that can take it.
    EXPECT_EQ(failureNumber([&] { w.control("txtPrimero").setFocus(); }), 5);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus is only handed out in an active window, so without this wait the focusWidget checks
    // below could fail for reasons of timing; being fatal, it stops the test if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    w.control("txtSaltado").set("TabStop", false);
    // The user control's focus is really taken by its inner edit box, so clearing TabStop on the
    // outer widget alone would still let Tab land inside it.
    w.control("ctlImporte").setTabStop(false);
    EXPECT_FALSE(w.control("ctlImporte").tabStop());
    // Methods are called by name without regard to case, just as properties are.
    w.control("txtPrimero").call("setfocus");
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last); // past the box and the user control's inner box
    // Out of the tab order, a control still takes the focus it is given.
    w.control("txtSaltado").setFocus();
    EXPECT_EQ(QApplication::focusWidget(), skipped);
    w.control("ctlImporte").setFocus();
    // Focus given to the user control ends up in its inner box, which is where typing has to go,
    // even though TabStop is still off.
    EXPECT_EQ(QApplication::focusWidget(), box->inner());
    // Turning TabStop on again puts the box back at its old place, so the same Tab from the first
    // box now stops there instead of going on to the last.
    w.control("txtSaltado").setTabStop(true);
    w.control("txtPrimero").setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), skipped);

    // A disabled and a hidden control are refused with 5 as well, by the typed call and by the
    // call by name. A method the control does not have is 438, so the two kinds of failure can be
    // told apart.
    last->setEnabled(false);
    EXPECT_EQ(failureNumber([&] { w.control("txtUltimo").setFocus(); }), 5);
    skipped->hide();
    EXPECT_EQ(failureNumber([&] { w.control("txtSaltado").call("SetFocus"); }), 5);
    EXPECT_EQ(failureNumber([&] { w.control("txtPrimero").call("Refresh"); }), 438);
    EXPECT_NO_THROW(w.self().setFocus());
}

// Handles can outlive their controls, as when a form is torn down while code still holds them.
// Using one must give an error the language can trap and not touch the freed object.
TEST(ControlHandles, ADeletedControlIsDetected)
{
    TestForm f;
    // Taken while the controls exist; one stands for a widget and one for a menu entry, which the
    // handle reaches in different ways.
    const Control c = f["txtNombre"];
    const Control menu = f["mnuSalir"];
    delete f.txtNombre;
    delete f.mnuSalir;
    EXPECT_FALSE(c.isAlive());
    // An empty handle is in the list because it must behave exactly like one whose control is
    // gone: 91, the language's error for an object that is not set, on reads, writes and calls
    // alike.
    for (const Control &gone : {c, menu, Control()}) {
        EXPECT_EQ(failureNumber([&] { gone.name(); }), 91);
        EXPECT_EQ(failureNumber([&] { gone.text(); }), 91);
        EXPECT_EQ(failureNumber([&] { gone.get("Enabled"); }), 91);
        EXPECT_EQ(failureNumber([&] { gone.set("Tag", "x"); }), 91);
        EXPECT_EQ(failureNumber([&] { gone.call("SetFocus"); }), 91);
    }
    // A fresh lookup of the name is a different case from an old handle: the form no longer has
    // such a control, so the search itself fails, with 730.
    EXPECT_EQ(failureNumber([&] { f.window().control("txtNombre"); }), 730);
}

} // namespace
