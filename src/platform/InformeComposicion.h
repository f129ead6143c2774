#pragma once
// Armado de las páginas de un informe: reparte las bandas (encabezado del informe, de página y
// de grupo, detalle, pies) en páginas del alto útil del papel, con los cortes de grupo, los
// saltos pedidos y los pies de página reservados abajo; calcula de antemano las sumas y cuentas
// de cada grupo y del informe, y al repartir las de cada página. Nada se dibuja aquí: una página
// compuesta se dibuja igual en la vista previa, en la impresora y en el PDF (InformeDibujo).

#include "platform/InformeDatos.h"
#include "platform/InformePlantilla.h"
#include "platform/InformeValor.h"

#include <QDate>
#include <QString>
#include <QVector>

class InformeComposicion {
public:
    using Fila = InformeDatos::Fila;

    struct Colocada {
        const InformePlantilla::Banda* banda = nullptr;
        double y = 0;  // mm desde el borde superior del papel
        int fila = -1; // fila de datos de la banda (-1: ninguna)
    };
    struct Acumulado {
        QVector<InformeValor> sumas; // en el orden de columnasSumadas
        QVector<qint64> cuentas;     // valores no nulos, en el orden de columnasContadas
        qint64 cuenta = 0;
    };
    struct Pagina {
        QVector<Colocada> bandas;
        int primeraFila = -1, ultimaFila = -1;
        Acumulado acumulado;
    };
    // Para el panel de grupos de la vista previa: cada grupo externo y su primera página.
    struct EntradaGrupo {
        QString titulo;
        int pagina = 0;
    };

    // Las filas traen una celda por columna del modelo; las de las columnas calculadas se llenan aquí.
    InformeComposicion(const InformePlantilla& plantilla, QVector<InformeValor> formulas, QVector<Fila> filas,
                       const QDate& hoy = QDate::currentDate());

    int paginas() const { return int(m_paginas.size()); }
    const Pagina& pagina(int i) const { return m_paginas[i]; }
    const QVector<EntradaGrupo>& grupos() const { return m_indiceGrupos; }
    int filas() const { return int(m_filas.size()); }
    const InformePlantilla& plantilla() const { return m_p; }
    // Alto que ocupan los pies de página, reservado abajo de cada página.
    double altoPiePagina() const { return m_altoPie; }

    // Valor de una expresión para una banda colocada en la página dada.
    InformeValor evaluar(const InformePlantilla::Expresion& e, int fila, int pagina) const;
    bool cumple(const InformePlantilla::Condicion& c, int fila, int pagina) const;
    QString texto(const QVector<InformePlantilla::Parte>& partes, int fila, int pagina) const;

private:
    void componer();
    // `repetidos`: los grupos (desde el más externo) que siguen en la página nueva y repiten
    // sus encabezados marcados.
    void abrirPagina(int fila, int repetidos = 0);
    void ponerEncabezadosPagina(int fila);
    void colocar(const InformePlantilla::Banda& b, int fila);
    void acumular(Acumulado& a, const Fila& f) const;
    Acumulado acumuladoVacio() const;
    double altoVisible(const QList<InformePlantilla::Banda>& bandas, int fila) const;
    int gruposAbiertos(const InformePlantilla::Banda& b) const;
    const Acumulado* acumuladoDe(const InformePlantilla::Expresion& e, int fila, int pagina) const;

    const InformePlantilla& m_p;
    QVector<InformeValor> m_formulas;
    QVector<Fila> m_filas;
    QDate m_hoy;

    QVector<QVector<int>> m_instancia;       // [nivel][fila]: número de grupo de la fila
    QVector<QVector<Acumulado>> m_acumGrupo; // [nivel][grupo]
    Acumulado m_acumInforme;

    QVector<Pagina> m_paginas;
    QVector<EntradaGrupo> m_indiceGrupos;
    double m_arriba = 0, m_abajo = 0, m_altoPie = 0;
    double m_y = 0, m_inicioContenido = 0;
    bool m_enEncabezadoInforme = false, m_encabezadoPuesto = false, m_saltoPendiente = false;
};
