// Laid out by Qt layouts, so the texts of either language show whole.
#include "filing/gespre/f_velmorbai.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "filing/gespre/espera.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace gespre {

namespace {

constexpr int kAncho = 6900;
constexpr int kAlto = 2685;

// The tax office's web server; the settings may name other pages.
const char kServidor[] = "https://www.velmorbai.example";

// The function passes its own address, so the folder found is that of the module holding this
// code, which need not be the program's own. The constructor looks for the default settings file
// there.
QString carpetaBiblioteca()
{
    return qv::sys::moduleFolder(reinterpret_cast<const void *>(&carpetaBiblioteca));
}

} // namespace

QString strPaginaVelmorBaiCas()
{
    return QLatin1String(kServidor) + QStringLiteral("/velmorbai/castellano/korrseta/ogasuna/seguridad/caLoginBai.asp");
}

QString strPaginaVelmorBaiEus()
{
    return QLatin1String(kServidor) + QStringLiteral("/velmorbai/euskara/korrseta/ogasuna/seguridad/euLoginBai.asp");
}

// Everything booConectarVelmorbai needs gets a default here: texts, settings file and both pages.
// That call then replaces only what its arguments or the settings supply, so the built-in pages
// must be in place before the settings are read.
F_VELMORBAI::F_VELMORBAI(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint),
      Img(new QLabel(this)), lblPregunta(new QLabel(this)),
      lblAviso(new QLabel(this)), cmd{new QPushButton(this), new QPushButton(this)}, chk(new QCheckBox(this)),
      lblCheck(new QLabel(this))
{
    setObjectName(QStringLiteral("F_VELMORBAI"));
    setWindowTitle(QStringLiteral("Velmorbai"));
    Img->setObjectName(QStringLiteral("Img"));
    Img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    lblPregunta->setObjectName(QStringLiteral("lblPregunta"));
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblCheck->setObjectName(QStringLiteral("lblCheck"));
    chk->setObjectName(QStringLiteral("chk"));
    // Plain text keeps any markup in a caller's message from being interpreted; it shows as typed.
    for (QLabel *etiqueta : {lblPregunta, lblAviso, lblCheck})
        etiqueta->setTextFormat(Qt::PlainText);
    QFont negrita = lblPregunta->font();
    negrita.setBold(true);
    lblPregunta->setFont(negrita);
    lblPregunta->setAlignment(Qt::AlignCenter);
    lblPregunta->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setWordWrap(true);
    m_strPregunta = QStringLiteral("¿Desea Acceder a la página de Velmorbai para realizar la transmisión de la "
                                   "declaración?");
    m_strCheck = QStringLiteral("No volver a preguntar.");
    m_strAviso = QStringLiteral("Para transmitir por Internet, debe estar dado de alta en el sistema Velmorbai");
    m_strFichero = QLM_FIC::strComponerRuta(carpetaBiblioteca(), QStringLiteral("VELMORBAI.INI"));
    m_strPaginaCas = strPaginaVelmorBaiCas();
    m_strPaginaEus = strPaginaVelmorBaiEus();
    auto botones = new QHBoxLayout;
    botones->addStretch(1);
    // Both buttons share one object name and are told apart by the index property. The lambda
    // copies i, so each button keeps its own number: 0 is Yes, 1 is No.
    for (int i = 0; i < 2; ++i) {
        cmd[i]->setObjectName(QStringLiteral("cmd"));
        cmd[i]->setProperty(qv::ui::kIndexProperty, i);
        // An auto-default button becomes the default while it has the focus, so Enter would press
        // No there. With this off, Enter goes to the default button, Yes.
        cmd[i]->setAutoDefault(false);
        botones->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    botones->addStretch(1);
    cmd[0]->setDefault(true);
    auto marca = new QHBoxLayout;
    marca->addWidget(chk);
    marca->addWidget(lblCheck, 1);
    auto textos = new QVBoxLayout;
    textos->addWidget(lblPregunta);
    textos->addWidget(lblAviso);
    textos->addLayout(botones);
    textos->addLayout(marca);
    auto ventana = new QHBoxLayout(this);
    ventana->addWidget(Img, 0, Qt::AlignTop);
    ventana->addLayout(textos, 1);
    // A click on the check's text toggles it.
    lblCheck->installEventFilter(this);
}

// QDialog::reject is not called, so Escape also saves the check's state and ends through close(),
// which emits descargada.
void F_VELMORBAI::reject()
{
    // Escape: the No button.
    cmd_Click(1);
}

F_VELMORBAI::~F_VELMORBAI() = default;

bool F_VELMORBAI::booConectarVelmorbai(const QString &p_strIdioma, const QString &p_strMensajePregunta,
                                       const QString &p_strMensajeCheck, const QString &p_strMensajeAviso,
                                       const QString &p_strFicheroConfiguracion)
{
    // Stays true if reading the settings fails, so the question is then asked.
    bool booMostrar = true;
    qv::trapSilently([&] {
        if (!p_strFicheroConfiguracion.isEmpty())
            m_strFichero = p_strFicheroConfiguracion;
        // Spaces and case don't matter: " e " gives "E". Any other text, the empty one included,
        // gives "C", so the later tests need only compare with "C".
        m_strIdioma = qv::vb::Trim(p_strIdioma).toUpper() == u"E" ? QStringLiteral("E") : QStringLiteral("C");
        if (!p_strMensajePregunta.isEmpty())
            m_strPregunta = p_strMensajePregunta;
        if (!p_strMensajeCheck.isEmpty())
            m_strCheck = p_strMensajeCheck;
        if (!p_strMensajeAviso.isEmpty())
            m_strAviso = p_strMensajeAviso;
        m_booMostrarCheck = QLM_FINI::INI_LeerString(m_strFichero, QStringLiteral("Velmorbai"),
                                                     QStringLiteral("MostrarCheck"), QStringLiteral("S"))
                                .toUpper() == u"S";
        booMostrar = QLM_FINI::INI_LeerString(m_strFichero, QStringLiteral("VelmorBai"), QStringLiteral("Mostrar"),
                                              QStringLiteral("S"))
                         .toUpper() == u"S";
        // The present address is handed over as the default, so a missing entry leaves the
        // built-in page in force.
        m_strPaginaCas = QLM_FINI::INI_LeerString(m_strFichero, QStringLiteral("VelmorBai"), QStringLiteral("WWWCas"),
                                                  m_strPaginaCas);
        m_strPaginaEus = QLM_FINI::INI_LeerString(m_strFichero, QStringLiteral("VelmorBai"), QStringLiteral("WWWEus"),
                                                  m_strPaginaEus);
    });
    // Cleared before the early return, so a question that is switched off leaves the member false
    // as well as the result.
    booSiPulsado = false;
    if (!booMostrar)
        return false;
    qv::trapSilently([&] {
        Form_Load();
        show();
        raise();
        activateWindow();
    });
    // The answer may be read only after this wait: cmd_Click sets booSiPulsado before it closes
    // the window. The close box leaves it false.
    EsperarDescarga(this);
    return booSiPulsado;
}

// Each step runs in its own trap, so a failure in one, such as setting the texts, doesn't keep the
// next from running.
void F_VELMORBAI::Form_Load()
{
    const auto paso = [&](auto &&p_paso) { qv::trapUntitled(p_paso); };
    paso([&] {
        lblPregunta->setText(m_strPregunta);
        lblCheck->setText(m_strCheck);
        lblAviso->setText(m_strAviso);
        const bool booCastellano = m_strIdioma == u"C";
        cmd[0]->setText(booCastellano ? QStringLiteral("&Sí") : QStringLiteral("&Bai"));
        cmd[1]->setText(booCastellano ? QStringLiteral("&No") : QStringLiteral("&Ez"));
    });
    paso([&] {
        chk->setVisible(m_booMostrarCheck);
        lblCheck->setVisible(m_booMostrarCheck);
    });
    // Comes last because the size depends on the texts just set and on whether the check's row is
    // visible.
    paso([&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true); });
}

void F_VELMORBAI::AbrirPagina()
{
    const bool booCastellano = m_strIdioma == u"C";
    const QString strDireccion = qv::vb::Trim(booCastellano ? m_strPaginaCas : m_strPaginaEus);
    const QString strTitulo = QStringLiteral("Abrir con programa asociado");
    // Only a web address goes to the desktop's opener, as it stands.
    const QUrl url(strDireccion, QUrl::StrictMode);
    const QString strEsquema = url.scheme().toLower();
    if (strDireccion.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (strEsquema != u"https" && strEsquema != u"http")) {
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls, an address containing "%20" could have part of itself taken for a marker.
        qv::MsgBox(booCastellano ? QStringLiteral("No se abre la página de Velmorbai: la dirección '%1' no es una "
                                                  "dirección https:// o http:// (fichero %2).")
                                       .arg(strDireccion, m_strFichero)
                                 : QStringLiteral("Velmorbai-ren orria ez da irekitzen: '%1' helbidea ez da https:// "
                                                  "edo http:// helbide bat (%2 fitxategia).")
                                       .arg(strDireccion, m_strFichero),
                   qv::vbInformation, strTitulo);
        return;
    }
    if (!qv::sys::openInAssociatedProgram(strDireccion)) {
        qv::MsgBox(
            booCastellano
                ? QStringLiteral("No se ha podido abrir el navegador. Abra usted esta dirección:\n%1").arg(strDireccion)
                : QStringLiteral("Ezin izan da nabigatzailea ireki. Ireki zuk helbide hau:\n%1").arg(strDireccion),
            qv::vbInformation, strTitulo);
    }
}

void F_VELMORBAI::cmd_Click(int p_intIndex)
{
    // After closeEvent has cleared booActivo, a further click or Escape does nothing, so the
    // answer isn't written twice.
    if (!booActivo)
        return;
    if (p_intIndex == 0) {
        // The window stays on top of others, so it is hidden first; otherwise it could cover the
        // browser or a message from AbrirPagina.
        qv::trapSilently([&] { hide(); });
        qv::trapSilently([&] { AbrirPagina(); });
        // Records the press, not the outcome: it is set even when AbrirPagina refused the address
        // or couldn't open the browser.
        booSiPulsado = true;
    }
    // Runs for both buttons, so No with the check ticked also saves "N" and stops later questions.
    // A failed write is reported, and the window still closes.
    qv::trapSilently([&] {
        if (!QLM_FINI::INI_EscribirString(m_strFichero, QStringLiteral("Velmorbai"), QStringLiteral("Mostrar"),
                                          chk->isChecked() ? QStringLiteral("N") : QStringLiteral("S")))
            qv::MsgBox((m_strIdioma == u"C" ? QStringLiteral("No se ha podido guardar la respuesta en el fichero:\n")
                                            : QStringLiteral("Ezin izan da erantzuna fitxategi honetan gorde:\n")) +
                           m_strFichero,
                       qv::vbInformation, QStringLiteral("Velmorbai"));
    });
    close();
}

// QDialog::closeEvent is left out on purpose: for a visible dialog it calls reject(), which here
// means cmd_Click(1), and the close box would then write an answer.
void F_VELMORBAI::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (booActivo) {
        // Cleared before the signal, so a slot that closes the window again doesn't cause a second
        // descargada.
        booActivo = false;
        emit descargada();
    }
}

bool F_VELMORBAI::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched; it still goes on to the base class, so the label handles it as
    // usual.
    if (watched == lblCheck && event->type() == QEvent::MouseButtonRelease)
        chk->setChecked(!chk->isChecked());
    return QDialog::eventFilter(watched, event);
}

} // namespace gespre
