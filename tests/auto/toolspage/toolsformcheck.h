#ifndef TOOLSFORMCHECK_H
#define TOOLSFORMCHECK_H

// Small steps and readings on a Tools form, shared by the calculator's page
// tests: choosing a sensor, setting a range and reading the test-point table.
#include "ui_ktools.h"

#include <QtTest>

inline QString fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

inline void choose(Ui::KTOOLS *t, int type, const QString &characteristic)
{
    t->sensorTypeCombo->setCurrentIndex(type);
    const int at = t->sensorCharCombo->findText(characteristic);
    QVERIFY2(at >= 0, qPrintable(characteristic));
    t->sensorCharCombo->setCurrentIndex(at);
}

inline void set_range(Ui::KTOOLS *t, double lo, double hi)
{
    // The lower limit first: the upper one's minimum follows it.
    t->t_min_spin->setValue(lo);
    t->t_max_spin->setValue(hi);
    QCOMPARE(t->t_min_spin->value(), lo);
    QCOMPARE(t->t_max_spin->value(), hi);
}

inline QStringList column(QTableWidget *table, int c)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
    return texts;
}

inline QStringList headers(QTableWidget *table)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

#endif // TOOLSFORMCHECK_H
