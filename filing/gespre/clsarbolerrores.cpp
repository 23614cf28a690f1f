// The removal of empty groups rebuilds the tree's collection once per pass
// (the same object, which the window shares) instead of taking the groups
// out one at a time, so a pass costs the number of groups whatever it
// removes.
#include "filing/gespre/clsarbolerrores.h"

#include <QSet>

#include <vector>

#include "filing/gespre/f_arbol_errores.h"
#include "filing/gespre/f_avance.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/ui/screen.h"

namespace gespre {

namespace {

// Without a message manager the texts come out empty, so the removal of empty groups also runs
// without one.
QString strTextoMensaje(const std::shared_ptr<gesmsg::clsGesMSG> &p_objGesMensajes, const char *p_strCodigo)
{
    return p_objGesMensajes ? p_objGesMensajes->strMensaje(QString::fromLatin1(p_strCodigo)) : QString();
}

constexpr int vbHourglass = 11;
constexpr int vbDefault = 0;

} // namespace

// Group ----------------------------------------------------------------------

qint16 clsGrupoErrores::intImagen() const
{
    // The kind is compared trimmed and in upper case, so " error " also gives 1; strTipoGrupo
    // itself keeps the text as it was given.
    const QString strTipo = qv::trimmedUpper(strTipoGrupo);
    if (strTipo == QLatin1String("ERROR"))
        return 1;
    if (strTipo == QLatin1String("GRUPO"))
        return 2;
    if (strTipo == QLatin1String("INFORMATIVO"))
        return 3;
    return 0;
}

void clsGrupoErrores::AgregarError(const QString &p_strMensaje, const QString &p_strCampo, const QString &p_strValor)
{
    // The three texts are told apart only by position: 1 message, 2 field, 3 value, the same order
    // in which AgregarColeccionErrores reads a finding.
    qv::trapSilently([&] {
        colTernaError terna;
        terna.add(qv::vb::Trim(p_strMensaje));
        terna.add(qv::vb::Trim(p_strCampo));
        terna.add(qv::vb::Trim(p_strValor));
        colErrores.add(std::move(terna));
    });
}

qint32 clsGrupoErrores::lngNumeroErrores(const ColeccionGrupos &p_colErrores) const
{
    qint32 lngTotal = 0;
    // Walked without recursion: a deep chain of groups needs no deep stack.
    const bool booCorrecto = qv::trap(QStringLiteral("lngNumeroErrores"), [&] {
        // Each turn takes the last pending group, adds its own errors and queues its children by
        // key. With 2 errors in A and its children B (3) and C (0), the total goes 2, 2, 5. The
        // walk ends because the links make no cycle.
        std::vector<const clsGrupoErrores *> pendientes{this};
        while (!pendientes.empty()) {
            const clsGrupoErrores *grupo = pendientes.back();
            pendientes.pop_back();
            lngTotal += qint32(grupo->colErrores.count());
            for (const QString &strHijo : grupo->colHijos)
                pendientes.push_back(p_colErrores.item(strHijo).get());
        }
    });
    // A child's key that the given collection lacks ends the walk; the partial sum is then dropped
    // for 0.
    return booCorrecto ? lngTotal : 0;
}

void clsGrupoErrores::EliminarHijo(const QString &p_strClave)
{
    // AgregarGrupo stores keys trimmed and in upper case, so the argument is brought to that form
    // first. Only the link goes: the group itself stays in the tree's collection until the caller
    // takes it out.
    qv::trap(QStringLiteral("Eliminar Hijo"), [&] { colHijos.remove(qv::trimmedUpper(p_strClave)); });
}

// Tree -----------------------------------------------------------------------

clsArbolErrores::clsArbolErrores()
{
    Inicializar();
}

void clsArbolErrores::Inicializar()
{
    // A new collection is made instead of clearing the old one, so whoever still holds the old one
    // keeps its groups. The maximum and the model stay as they were set.
    colErrores = std::make_shared<ColeccionGrupos>();
    lngNumErrores = 0;
    booDemasiadosErrores = false;
}

void clsArbolErrores::AgregarGrupo(const QString &p_strTexto, const QString &p_strClave, const QString &p_strClavePadre,
                                   bool p_booDesplegado, const QString &p_strTipoGrupo)
{
    qv::trapSilently([&] {
        auto grupo = std::make_shared<clsGrupoErrores>();
        grupo->strClave = qv::trimmedUpper(p_strClave);
        grupo->strClavePadre = qv::trimmedUpper(p_strClavePadre);
        grupo->booDesplegado = p_booDesplegado;
        grupo->strDescripcion = p_strTexto;
        grupo->strTipoGrupo = p_strTipoGrupo;
        // A group without a key could never be removed, nor one that is its
        // own parent ever counted: the removal of empty groups and the count
        // of errors would not end.
        if (grupo->strClave.isEmpty()) {
            qv::MsgBox(QStringLiteral("Un grupo de errores necesita una clave: '%1'").arg(p_strTexto), qv::vbOKOnly);
            return;
        }
        if (grupo->strClavePadre == grupo->strClave) {
            qv::MsgBox(
                QStringLiteral("El grupo de errores '%1' no puede ser su propio grupo padre").arg(grupo->strClave),
                qv::vbOKOnly);
            return;
        }
        // The first group with a key keeps it: a second one is told and dropped, and is not linked
        // to its parent either.
        if (!colErrores->tryAdd(grupo, grupo->strClave)) {
            qv::MsgBox(QStringLiteral("Ya existe un grupo de errores con la clave '%1'").arg(grupo->strClave),
                       qv::vbOKOnly);
            return;
        }
        if (grupo->strClavePadre.isEmpty())
            return;
        // The parent must have been added earlier. When it is not there, the new group stays in
        // the collection with strClavePadre set, but no group lists it as a child.
        GrupoErroresRef *padre = colErrores->find(grupo->strClavePadre);
        if (!padre) {
            qv::MsgBox(QStringLiteral("No se encuentra el grupo padre '%1'.").arg(grupo->strClavePadre),
                       qv::vbInformation);
            return;
        }
        (*padre)->colHijos.add(grupo->strClave, grupo->strClave);
    });
}

void clsArbolErrores::AgregarColeccionErrores(const QString &p_strClaveGrupo, ListaTernasError &p_colErrores)
{
    qv::trap(QStringLiteral("AgregarColeccionErrores"), [&] {
        for (colTernaError &terna : p_colErrores) {
            // The missing texts are filled in so that items 2 and 3 can be read below: a finding
            // with only a message becomes message, empty, empty.
            while (terna.count() < 3)
                terna.add(QString());
            // An error beyond the maximum also gives true, so only an unknown group ends the loop
            // early.
            if (!booAgregarError(p_strClaveGrupo, terna.item(1), terna.item(2), terna.item(3)))
                return;
        }
    });
}

bool clsArbolErrores::booAgregarError(const QString &p_strClaveGrupo, const QString &p_strDescripcion,
                                      const QString &p_strCampo, const QString &p_strValor)
{
    // With a maximum of 500, the error that finds the count at 499 is the last one stored; the
    // next only sets the flag. The limit is tested before the group, so beyond it an unknown group
    // is not told.
    if (lngNumErrores >= lngNumeroMaximoErrores) {
        booDemasiadosErrores = true;
        return true;
    }
    GrupoErroresRef *grupo = colErrores->find(p_strClaveGrupo);
    if (!grupo) {
        qv::MsgBox(QStringLiteral("No existe el grupo de errores '%1'").arg(p_strClaveGrupo), qv::vbOKOnly);
        return false;
    }
    (*grupo)->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
    // The count runs over all the groups of the tree. EliminarNodosVacios need not touch it,
    // because the groups it removes hold no errors.
    ++lngNumErrores;
    return true;
}

// Works in passes: list the groups with neither children nor errors, unlink them from their
// parents, then rebuild the collection without them. Unlinking may empty a parent, which the next
// pass takes. A chain A, B, C without errors loses C, then B, then A, and a fourth pass finds
// nothing and ends.
void clsArbolErrores::EliminarNodosVacios(const std::shared_ptr<gesmsg::clsGesMSG> &p_objGesMensajes)
{
    struct Par
    {
        QString strClave;
        QString strClavePadre;
    };
    F_AVANCE avance;
    const QString strEspere = strTextoMensaje(p_objGesMensajes, "M_ESPERE");
    // The progress window is only an accompaniment: a failure while it is set up is swallowed and
    // the removal goes on.
    qv::trapSilently([&] {
        avance.setStrCancelar(strTextoMensaje(p_objGesMensajes, "M_CANCELAR"));
        avance.setStrTitulo(strTextoMensaje(p_objGesMensajes, "M_GENERANDO_INFORME"));
        avance.lngIncremento = 1;
        avance.lngMaximo = 100000;
        avance.lngMinimo = 1;
        avance.booAutoReverse = true;
        avance.Mostrar();
    });
    std::vector<Par> colLista;
    bool booFallo = false;
    while (!booFallo) {
        // This walk only lists the groups. Links and collection change after it, so the collection
        // is not altered while it is being iterated.
        for (const GrupoErroresRef &grupo : std::as_const(*colErrores)) {
            if (grupo->colHijos.isEmpty() && grupo->colErrores.isEmpty())
                colLista.push_back({grupo->strClave, grupo->strClavePadre});
            avance.Avanzar(strEspere);
        }
        if (colLista.empty())
            break;
        // The parents are looked up while the collection is still whole, before the rebuild below.
        for (const Par &par : colLista) {
            if (!par.strClavePadre.isEmpty() && !booFallo) {
                // An unlinked group's parent is not there: reported once, and
                // the pass is finished before the removal ends.
                booFallo = !qv::trap(QStringLiteral("Eliminar Nodos Vacios"),
                                     [&] { colErrores->item(par.strClavePadre)->EliminarHijo(par.strClave); });
            } else if (!par.strClavePadre.isEmpty()) {
                // After the first failure a missing parent is passed over without another box, but
                // a parent that is there still loses its child's key. Otherwise it would keep the
                // key of a group that the rebuild takes out, and counting its errors would fail.
                if (GrupoErroresRef *padre = colErrores->find(par.strClavePadre))
                    (*padre)->EliminarHijo(par.strClave);
            }
            avance.Avanzar(strEspere);
        }
        QSet<QString> quitar;
        quitar.reserve(qsizetype(colLista.size()));
        for (const Par &par : colLista) {
            quitar.insert(par.strClave);
            avance.Avanzar(strEspere);
        }
        ColeccionGrupos quedan;
        quedan.reserve(colErrores->count() - qsizetype(quitar.size()));
        for (const GrupoErroresRef &grupo : std::as_const(*colErrores))
            if (!quitar.contains(grupo->strClave))
                quedan.add(grupo, grupo->strClave);
        *colErrores = std::move(quedan);
        colLista.clear();
    }
    // Reached both when no empty group is left and after a pass with a failure.
    avance.Descargar(false);
}

void clsArbolErrores::MostrarVentana(const std::shared_ptr<gesmsg::clsGesMSG> &p_objGesMensajes,
                                     bool p_booEliminarNodosVacios)
{
    // The test comes before the removal, so a tree that the removal empties is still shown.
    if (colErrores->isEmpty())
        return;
    if (p_booEliminarNodosVacios) {
        // Each change of the pointer is trapped by itself, so one that fails does not keep the
        // removal from running.
        qv::trapSilently([] { qv::ui::setScreenMousePointer(vbHourglass); });
        EliminarNodosVacios(p_objGesMensajes);
        qv::trapSilently([] { qv::ui::setScreenMousePointer(vbDefault); });
    }
    qv::trapSilently([&] {
        F_ARBOL_ERRORES ventana;
        ventana.objGestorMensajes = p_objGesMensajes;
        // The window shares the collection instead of getting a copy, and like the other members
        // it is set before exec, which returns only when the window has closed.
        ventana.colErrores = colErrores;
        ventana.strModelo = m_strModelo;
        ventana.exec();
    });
}

} // namespace gespre
