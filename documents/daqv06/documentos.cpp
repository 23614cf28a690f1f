#include "documents/daqv06/documentos.h"

namespace daqv06 {

namespace {

const DefinicionDocumento kRectificacion{
    TipoDocumento::Rectificacion,
    QStringLiteral("REC"),
    QStringLiteral("RECTIFICACION"),
    QStringLiteral("RECT_"),
    QStringLiteral("F_RECTIF"),
    QStringLiteral("RECTIFICACION"),
    QStringLiteral("RECT_CON_"),
    QStringLiteral("RECT_REP_"),
    QStringLiteral("F_REC_PERSONAS"),
    QStringLiteral("RECT_CON_ALEG"),
    QStringLiteral("RECT_CON_DOC"),
    {QStringLiteral("CABECERA_RECTIFICACION"), QStringLiteral("ESCRITO_RECTIFICACION"), QStringLiteral("REC_ALEGACION"),
     QStringLiteral("REC_DOCUMENTACION"), QStringLiteral("PERSONA_CONTRIBUYENTE_REC"),
     QStringLiteral("PERSONA_REPRESENTANTE_REC")},
    QStringLiteral("REC_ALEGACION"),
    QStringLiteral("REC_DOCUMENTACION"),
    QStringLiteral("LISTA_RECTIFICACION"),
    QStringLiteral("Escrito de Rectificación"),
    QStringLiteral("Zuzentze idazkia"),
    QStringLiteral("Mostrar Rectificación"),
    QStringLiteral("Nueva Rectificación"),
    QStringLiteral("MEM->BAS"),
    QStringLiteral("(Rectificación) BAS->MEM"),
    QStringLiteral("VALIDAR Rectificación"),
    QStringLiteral("Obtener valores calculados"),
};

const DefinicionDocumento kRequerimiento{
    TipoDocumento::Requerimiento,
    QStringLiteral("REQ"),
    QStringLiteral("CONTESTACION"),
    QStringLiteral("CONT_"),
    QStringLiteral("F_REQUER"),
    QStringLiteral("REQUERIMIENTO"),
    QStringLiteral("CONT_CON_"),
    QStringLiteral("CONT_REP_"),
    QStringLiteral("F_REQ_PERSONAS"),
    QStringLiteral("CONT_CON_ALEG"),
    QStringLiteral("CONT_CON_DOC"),
    {QStringLiteral("CABECERA_REQUERIMIENTO"), QStringLiteral("CONTESTACION_REQUERIMIENTO"),
     QStringLiteral("REQ_ALEGACION"), QStringLiteral("REQ_DOCUMENTACION"), QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"),
     QStringLiteral("PERSONA_REPRESENTANTE_REQ")},
    QStringLiteral("REQ_ALEGACION"),
    QStringLiteral("REQ_DOCUMENTACION"),
    QStringLiteral("LISTA_REQUERIMIENTO"),
    QStringLiteral("Contestación a Requerimiento"),
    QStringLiteral("Agindei erantzuna"),
    QStringLiteral("Mostrar Requerimiento"),
    QStringLiteral("Nuevo Requerimiento"),
    QStringLiteral("MEM->BAS"),
    QStringLiteral("(Requerimiento) BAS->MEM"),
    QStringLiteral("VALIDAR Requerimiento"),
    QStringLiteral("Tratar"),
};

const DefinicionDocumento kRecurso{
    TipoDocumento::Recurso,
    QStringLiteral("REP"),
    QStringLiteral("RECURSO"),
    QStringLiteral("RECU_"),
    QStringLiteral("F_RECURSO"),
    QStringLiteral("RECURSO"),
    QStringLiteral("RECU_REC_"),
    QStringLiteral("RECU_REP_"),
    QStringLiteral("F_RECU_PERSONAS"),
    QStringLiteral("RECU_ALEGACION"),
    QStringLiteral("RECU_DOC"),
    {QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("RECURSO_IDENTIFICACION"),
     QStringLiteral("RECURSO_SOLICITUD"), QStringLiteral("RECURSO_ALEGACION"), QStringLiteral("RECURSO_DOCUMENTACION"),
     QStringLiteral("PERSONA_RECURRENTE_RECURSO"), QStringLiteral("PERSONA_REPRESENTANTE_RECURSO")},
    QStringLiteral("RECURSO_ALEGACION"),
    QStringLiteral("RECURSO_DOCUMENTACION"),
    QStringLiteral("LISTA_RECURSO"),
    QStringLiteral("Recurso de Reposición"),
    QStringLiteral("Berraztertzeko errekurtsoa"),
    QStringLiteral("Mostrar Recurso"),
    QStringLiteral("Nuevo Recurso"),
    QStringLiteral("(Recurso)MEM->BAS"),
    QStringLiteral("(Recurso) BAS->MEM"),
    QStringLiteral("VALIDAR Recurso"),
    QStringLiteral("Tratar"),
};

} // namespace

QString DefinicionDocumento::strTitulo(const QString &p_strIdioma) const
{
    return p_strIdioma == u"E" ? strTituloEus : strTituloCas;
}

const DefinicionDocumento &definicionDocumento(TipoDocumento p_Tipo)
{
    switch (p_Tipo) {
    case TipoDocumento::Rectificacion: return kRectificacion;
    case TipoDocumento::Requerimiento: return kRequerimiento;
    case TipoDocumento::Recurso: break;
    }
    return kRecurso;
}

const QStringList &clavesPersona()
{
    static const QStringList claves{QStringLiteral("NIF"),   QStringLiteral("NOM"),  QStringLiteral("VIA"),
                                    QStringLiteral("NUM"),   QStringLiteral("PISO"), QStringLiteral("CPO"),
                                    QStringLiteral("MUN"),   QStringLiteral("PRO"),  QStringLiteral("TEL"),
                                    QStringLiteral("EMAIL"), QStringLiteral("ESC"),  QStringLiteral("PTA")};
    return claves;
}

void CompletarDatosPersona(colDatosPersona &) {}

clsDocumento::clsDocumento(TipoDocumento p_Tipo) : m_Definicion(definicionDocumento(p_Tipo)) {}

clsDocumento::~clsDocumento() = default;

void clsDocumento::AsignarCampo(bool, const QString &, const QString &, const QString &) {}

#define DAQV06_ASIGNAR(nombre, clave, titulo)                                                                          \
    void clsDocumento::nombre(bool p_booRepre, const QString &p_strValor)                                              \
    {                                                                                                                  \
        AsignarCampo(p_booRepre, QStringLiteral(clave), p_strValor, QStringLiteral(titulo));                           \
    }
DAQV06_ASIGNAR(AsignarNIF, "NIF", "Asignar Nif")
DAQV06_ASIGNAR(AsignarNombre, "NOM", "Asignar Nombre")
DAQV06_ASIGNAR(AsignarDomicilio, "VIA", "Asignar domicilio")
DAQV06_ASIGNAR(AsignarNumero, "NUM", "Asignar número")
DAQV06_ASIGNAR(AsignarPiso, "PISO", "Asignar Piso")
DAQV06_ASIGNAR(AsignarEscalera, "ESC", "Asignar Escalera")
DAQV06_ASIGNAR(AsignarPuerta, "PTA", "Asignar Puerta")
DAQV06_ASIGNAR(AsignarCPO, "CPO", "Asignar CPO")
DAQV06_ASIGNAR(AsignarMunicipio, "MUN", "Asignar municipio")
DAQV06_ASIGNAR(AsignarProvincia, "PRO", "Asignar provincia")
DAQV06_ASIGNAR(AsignarTelefono, "TEL", "Asignar Teléfono")
DAQV06_ASIGNAR(AsignarEmail, "EMAIL", "Asignar email")
#undef DAQV06_ASIGNAR

void clsDocumento::CalcularSecuencia() {}

void clsDocumento::Mostrar(const QString &, const QString &, bool) {}

bool clsDocumento::booNuevo(gesodao::ObjetoMEM &)
{
    return false;
}

bool clsDocumento::booMEM_BAS(gesodao::colObjetosMEM &, const QString &, const QString &, bool, bool)
{
    return false;
}

bool clsDocumento::booGrabarPartes(gesodao::colObjetosMEM &, const QString &, const QList<Parte> &)
{
    return false;
}

bool clsDocumento::booValidar(gesodao::ObjetoMEM &, const QString &, QString &, const QString &)
{
    return false;
}

bool clsDocumento::booBAS_MEM(gesodao::colObjetosMEM &)
{
    return false;
}

void clsDocumento::ObtenerValoresCalculados(gesodao::colObjetosMEM &, const QString &) {}

clsRectificacion::clsRectificacion() : clsDocumento(TipoDocumento::Rectificacion) {}

void clsRectificacion::MostrarRectificacion(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

clsRequerimiento::clsRequerimiento() : clsDocumento(TipoDocumento::Requerimiento) {}

void clsRequerimiento::MostrarRequerimiento(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

clsRecurso::clsRecurso() : clsDocumento(TipoDocumento::Recurso) {}

void clsRecurso::MostrarRecurso(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

} // namespace daqv06
