#!/usr/bin/env python3
"""Fills the Russian texts known for the YLM-5XX plug-in into ylm-5xx_ru.ts.

Run after lupdate has added new source texts:
    lupdate -no-obsolete -locations none plugins/ylm_5xx -ts plugins/ylm_5xx/ylm-5xx_ru.ts
    python3 plugins/ylm_5xx/fill_ru.py
Texts without an entry here stay unfinished and show in English.
"""
import os
import re
import xml.etree.ElementTree as ET

RU = {
    # Plug-in and page
    "YLM-5XX": "YLM-5XX",
    "The YLM-5XX devices are input/output blocks of discrete signals. They are intended for "
    "use as part of distributed automated systems. Data exchange via the RS-485 interface by "
    "Modbus RTU protocol is provided.":
        "Устройства YLM-5XX являются блоками ввода/вывода дискретных сигналов. Они "
        "предназначены для применения в составе распределённых автоматизированных систем. "
        "Обеспечивается обмен данными через интерфейс RS-485 по протоколу Modbus RTU.",
    "The device are input/output block of discrete signals.":
        "Устройство является блоком ввода/вывода дискретных сигналов.",
    " The input voltage and the output circuit checking is fixed.":
        " Входное напряжение и контроль цепей выходов фиксированы.",
    " The input voltage configuration and the output circuit checking control is provided.":
        " Обеспечивается настройка входного напряжения и управление контролем цепей выходов.",
    " The galvanic isolation of T-BUS is provided.":
        " Обеспечивается гальваническая развязка T-BUS.",
    "Input/Output settings": "Настройки входов/выходов",
    # Page base
    "Communication": "Связь",
    "Communication with YLM": "Связь с YLM",
    "Device settings": "Настройки устройства",
    "Read device failed": "Не удалось прочитать устройство",
    "Error": "Ошибка",
    "Failed": "Ошибка",
    "Done": "Готово",
    "Firmware upgrade failed": "Не удалось обновить прошивку",
    "Firmware upgraded successfully": "Прошивка успешно обновлена",
    "File corresponds to another type of device": "Файл относится к другому типу устройства",
    # Form: titles and tool tips
    "Nominal voltage": "Номинальное напряжение",
    "Nominal voltage of input signal": "Номинальное напряжение входного сигнала",
    "Signal inversion": "Инверсия сигнала",
    "Invert the input signal": "Инвертировать входной сигнал",
    "Sensibility": "Чувствительность",
    "Sensibility of input channel": "Чувствительность входного канала",
    "State on power on": "Состояние при включении",
    "Output signal state at device start": "Состояние выходного сигнала при запуске устройства",
    "Safe state": "Безопасное состояние",
    "The state of the output signal in case of loss of communication with the master node":
        "Состояние выходного сигнала при потере связи с ведущим узлом",
    "Circuit checking": "Контроль цепи",
    "Checking of output circuit integrity": "Контроль целостности цепи выхода",
    "Compared": "Сравнение",
    # Form: rows and items
    "Input 1": "Вход 1",
    "Input 2": "Вход 2",
    "Input 3": "Вход 3",
    "Input 4": "Вход 4",
    "24 V": "24 В",
    "60 V": "60 В",
    "110 V": "110 В",
    "220 V": "220 В",
    "High": "Высокая",
    "Normal": "Нормальная",
    "Output 1 relay": "Реле выхода 1",
    "Output 2 relay": "Реле выхода 2",
    "Opened": "Разомкнуто",
    "Closed": "Замкнуто",
    "No change": "Без изменений",
    "Time to safe state": "Время до безопасного состояния",
    " sec": " с",
    "State on output 1 at power on": "Состояние выхода 1 при включении",
    "State on output 2 at power on": "Состояние выхода 2 при включении",
    "Off": "Выкл.",
    "On": "Вкл.",
    "Activation time on output 1": "Время активации выхода 1",
    "Activation time on output 2": "Время активации выхода 2",
    "Modbus coils when CC is off": "Катушки Modbus при выключенном контроле",
    "0 - line ok": "0 - линия исправна",
    "1 - line fault": "1 - неисправность линии",
    "Management": "Управление",
    "by self": "самостоятельно",
    "by master": "ведущим",
    "Sensibility on output 1": "Чувствительность выхода 1",
    "Sensibility on output 2": "Чувствительность выхода 2",
}

TITLE = re.compile(r'^(<html>.*<span style="[^"]*">)(.*)(</span></p></body></html>)$', re.S)


def russian(source):
    if source in RU:
        return RU[source]
    # Rich-text titles: translate the title, keep the markup.
    m = TITLE.match(source)
    if m and m.group(2) in RU:
        return m.group(1) + RU[m.group(2)] + m.group(3)
    return None


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ylm-5xx_ru.ts")
    tree = ET.parse(path)
    for message in tree.getroot().iter("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        text = russian(source)
        if text is None:
            continue
        translation.text = text
        translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    with open(path, "a", encoding="utf-8") as f:
        f.write("\n")


if __name__ == "__main__":
    main()
