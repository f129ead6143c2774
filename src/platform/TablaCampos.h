#pragma once
// Tabla de los controles de una ventana y los campos del registro que muestran: una sola lista
// sirve para cargar el registro en los controles y para leerlo de ellos al grabar (una ventana
// con muchos campos no lleva dos listas escritas a mano que se desacomodan).
//
//   TablaCampos<RegistroEmpresas::Empresa> t;
//   t.texto(txtRazon, &Empresa::razon)
//    .texto(MaskCuit, &Empresa::cuit)                       // el texto con los "_"
//    .lista(cmbProvincia, mCodProvincia, &Empresa::provincia);
//   t.cargar(empresa);      // controles <- registro
//   Empresa e = t.leer();   // registro <- controles
//
// Un campo con máscara se lee y se escribe siempre con su texto con los "_" (MaskEdBox::texto):
// su overload de texto() lo toma aunque el control se declare como MaskEdBox.

#include "platform/MaskEdBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVector>

#include <functional>

template <class Registro> class TablaCampos {
public:
    using Cargar = std::function<void(const Registro&)>;
    using Leer = std::function<void(Registro&)>;

    // Campo de texto: su texto tal cual (sin recortar ni cambiar mayúsculas).
    TablaCampos& texto(QLineEdit* control, QString Registro::*campo) {
        return otro([control, campo](const Registro& r) { control->setText(r.*campo); },
                    [control, campo](Registro& r) { r.*campo = control->text(); });
    }
    // Campo con máscara: su texto con los "_" ("__-________-_" vacío); cargar "" lo vacía.
    TablaCampos& texto(MaskEdBox* control, QString Registro::*campo) {
        return otro([control, campo](const Registro& r) { control->setTexto(r.*campo); },
                    [control, campo](Registro& r) { r.*campo = control->texto(); });
    }
    // Lista de una tabla de consulta con sus códigos en el mismo orden: el código del elemento
    // elegido es codigos[índice]. Un código que no está en la lista la deja sin elección; sin
    // elección se lee `sinEleccion`. `codigos` se lee en cada carga y lectura (se llena después).
    template <class Codigo, class Campo>
    TablaCampos& lista(QComboBox* control, const QVector<Codigo>& codigos, Campo Registro::*campo,
                       Campo sinEleccion = Campo{}) {
        const QVector<Codigo>* lista = &codigos;
        return otro(
            [control, lista, campo](const Registro& r) {
                control->setCurrentIndex(static_cast<int>(lista->indexOf(static_cast<Codigo>(r.*campo))));
            },
            [control, lista, campo, sinEleccion](Registro& r) {
                const int i = control->currentIndex();
                r.*campo = (i >= 0 && i < lista->size()) ? static_cast<Campo>(lista->at(i)) : sinEleccion;
            });
    }
    // Casilla: tildada es verdadero.
    TablaCampos& casilla(QCheckBox* control, bool Registro::*campo) {
        return otro([control, campo](const Registro& r) { control->setChecked(r.*campo); },
                    [control, campo](Registro& r) { r.*campo = control->isChecked(); });
    }
    // Cualquier otro par: cómo se muestra el campo y cómo se lee (un importe, una fecha, un
    // índice de lista sin códigos).
    TablaCampos& otro(Cargar cargar, Leer leer) {
        m_entradas.append({std::move(cargar), std::move(leer)});
        return *this;
    }

    // Controles <- registro, en el orden de la tabla (cargar Registro{} los vacía).
    void cargar(const Registro& r) const {
        for (const Entrada& e : m_entradas)
            e.cargar(r);
    }
    // Registro <- controles. Los campos sin control quedan como estaban en `r`.
    void leer(Registro& r) const {
        for (const Entrada& e : m_entradas)
            e.leer(r);
    }
    Registro leer() const {
        Registro r{};
        leer(r);
        return r;
    }
    int size() const { return static_cast<int>(m_entradas.size()); }

private:
    struct Entrada {
        Cargar cargar;
        Leer leer;
    };
    QVector<Entrada> m_entradas;
};
