#pragma once
// Mientras vive, el proceso trabaja con los permisos de un usuario sin privilegios (como un
// usuario común de la máquina), para probar archivos y carpetas sin permiso también cuando
// las pruebas corren como administrador. Sin privilegios no cambia nada: los permisos ya
// cuentan. `carpeta` (la de la prueba) queda recorrible para ese usuario.

#include <QFile>
#include <QString>
#include <QVector>

#include <grp.h>
#include <unistd.h>

class OtroUsuario {
public:
    explicit OtroUsuario(const QString& carpeta) {
        QFile::setPermissions(carpeta, QFile::permissions(carpeta) | QFile::ExeOther | QFile::ReadOther);
        if (::geteuid() != 0) return;
        m_grupos.resize(::getgroups(0, nullptr));
        if (::getgroups(int(m_grupos.size()), m_grupos.data()) < 0) m_grupos.clear();
        // sin los grupos del administrador: sólo cuentan los permisos de "otros"
        m_cambiado = ::setgroups(0, nullptr) == 0 && ::setegid(Nadie) == 0 && ::seteuid(Nadie) == 0;
    }
    ~OtroUsuario() {
        if (::geteuid() == 0 || !m_cambiado) return;
        if (::seteuid(0) == 0) {
            (void)::setegid(0);
            (void)::setgroups(m_grupos.size(), m_grupos.data());
        }
    }
    OtroUsuario(const OtroUsuario&) = delete;
    OtroUsuario& operator=(const OtroUsuario&) = delete;

private:
    static constexpr uid_t Nadie = 65534;
    bool m_cambiado = false;
    QVector<gid_t> m_grupos;
};
