// The network manager: several running copies of the program, on one
// computer or on several sharing one working folder, give themselves user
// names by reserving slot files of the users folder, and lock records in
// table BLOQUEOS of the network data base, which each copy keeps open for
// its whole run. A lock whose holder's slot file nobody holds is stale and
// is taken over. Exclusive use of the data base changes this copy's open in
// place, so it succeeds only while no other copy runs. Switched off by the
// configuration, every operation succeeds without effect.
#pragma once

#include <QString>

#include <memory>

#include "platform/store/database.h"

namespace qv::filelock {
class Reservation;
}

namespace tolve {

class clsGestorRed
{
public:
    // Reads the configuration from the INI files of the application folder.
    clsGestorRed();
    // Removes this copy's locks, closes the data base, deletes the slot file.
    ~clsGestorRed();
    clsGestorRed(const clsGestorRed &) = delete;
    clsGestorRed &operator=(const clsGestorRed &) = delete;

    // The network data base.
    QString strBD_RED;
    // The holder of the last lock refused because its holder runs.
    QString strUsuarioenLinea;

    bool booConectado() const;
    bool booActivo() const;
    // Sets the users folder when the argument (trimmed in place) is not
    // empty, makes that folder and claims a slot.
    bool booInicializar(QString &p_strCarpetaUsuarios);
    // Shared use of strBD_RED, this copy's own lock rows removed.
    bool booConectarAccesoCompartido();
    // Exclusive use, every lock row removed; false, and shared use again
    // with this copy's rows removed, while another copy has the data base.
    bool booConectarAccesoExclusivo();
    // Takes the lock (object, value) for this copy; true when it holds it.
    // *p_booNuevo tells whether this call took it (false for a lock this
    // copy held already, or with no network).
    bool booBloquear(const QString &p_strObjeto, const QString &p_strValor, bool *p_booNuevo = nullptr);
    // Both empty: every lock of this copy. An object alone: this copy's
    // locks of that object. Both: this copy's lock of that object and value.
    void Desbloquear(const QString &p_strObjeto, const QString &p_strValor);

    // Own name (the slot file's name); empty without a slot.
    QString strUsuario() const { return m_strUsuario; }

private:
    bool booCrearUsuario();
    bool booConectar(bool p_booExclusivo);
    void Desconectar();
    void BorrarBloqueosUsuario(const QString &p_strUsuario);
    void BorrarTodosLosBloqueos();
    bool booInsertarBloqueo(const QString &p_strObjeto, const QString &p_strValor);
    QString strTitular(const QString &p_strObjeto, const QString &p_strValor);
    bool booUsuarioEnLinea(const QString &p_strTitular);
    bool booAbrir(bool p_booExclusivo);

    bool m_booHabilitado = true;
    QString m_strFicheroINIRed;
    QString m_strCarpetaUsuarios;
    QString m_strUsuario;
    std::unique_ptr<qv::filelock::Reservation> m_intFichero;
    qv::store::DatabaseRef m_dtbRed;
};

// The slot file name of a user name of the lock table ("Usuario_" + four
// digits + ".TXT", without regard to case), in the form the slots are made
// in; empty for any other name, which is no slot of a running copy.
QString strNombreSlot(const QString &p_strUsuario);

} // namespace tolve
