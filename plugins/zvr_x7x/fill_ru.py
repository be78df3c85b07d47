#!/usr/bin/env python3
"""Fills the Russian texts known for the converter family into zvr-x7x_ru.ts.

Run after lupdate has added new source texts:
    lupdate -no-obsolete -locations none plugins/zvr_x7x plugins/zvr_370 plugins/zvr_173 \
        plugin_framework/kserial.ui plugin_framework/kserialdataface.cpp -ts plugins/zvr_x7x/zvr-x7x_ru.ts
    python3 plugins/zvr_x7x/fill_ru.py
The serial form's texts come along, so the Communication tab is Russian
without another plug-in's file. Texts without an entry here stay unfinished and show in English. Texts that
several contexts share take the same Russian.
"""
import os
import xml.etree.ElementTree as ET

RU = {
    # Family catalogue texts
    "ZVR": "ЗВР",
    "Universal barriers ZVR-173-XX1 receive and linearize signals from temperature sensors "
    "(thermocouples, thermoresistances). The input signal is converted into a unified signal "
    "4..20 mA. Galvanic isolation of power supply circuits, input and output channels is provided.":
        "Универсальные барьеры ЗВР-173-XX1 принимают и линеаризуют сигналы датчиков температуры "
        "(термопар, термосопротивлений). Входной сигнал преобразуется в унифицированный сигнал "
        "4..20 мА. Обеспечивается гальваническая развязка цепей питания, входных и выходных каналов.",
    "Universal measuring transducers ZVR-370-XXX receive and linearize signals from temperature "
    "sensors (thermocouples, thermoresistances). The input signal is converted into a unified "
    "analog signal. The devices ensure intrinsic safety of electrical circuits. Data exchange via "
    "the RS-485 interface by Modbus RTU protocol is provided.":
        "Универсальные измерительные преобразователи ЗВР-370-XXX принимают и линеаризуют сигналы "
        "датчиков температуры (термопар, термосопротивлений). Входной сигнал преобразуется в "
        "унифицированный аналоговый сигнал. Приборы обеспечивают искробезопасность электрических "
        "цепей. Обеспечивается обмен данными через интерфейс RS-485 по протоколу Modbus RTU.",
    ". Measured value is converting into unified signal":
        ". Измеренное значение преобразуется в унифицированный сигнал",
    ". Measurement results are available via Modbus RTU.":
        ". Результаты измерений доступны по Modbus RTU.",
    " RS-485 interface has galvanic isolation.": " Интерфейс RS-485 гальванически развязан.",
    "Off": "Выкл.",
    "Communication": "Связь",
    "On": "Вкл.",
    # Rules
    "Other channel splitting is active, device will deactivate this input. Thus these settings "
    "have no effect.":
        "Включено разветвление другого канала, прибор отключит этот вход. Эти настройки не действуют.",
    "Channel %1 set to compensate thermocouple on this channel, but his sensor is not "
    "thermoresistance.":
        "Канал %1 назначен для компенсации термопары этого канала, но его датчик не термосопротивление.",
    "Sensor of this channel must be set to thermoresistance for compensation.":
        "Для компенсации датчиком этого канала должно быть термосопротивление.",
    # Shared units and kinds
    "mA": "мА", "V": "В", "°C": "°C", "mV": "мВ", "Ohm": "Ом",
    " °C": " °C", " mV": " мВ", " Ohm": " Ом", " %": " %",
    "Thermoresistance": "Термосопротивление", "Thermocouple": "Термопара",
    "Voltage": "Напряжение", "Resistance": "Сопротивление",
    "2 wire": "2-проводная", "3 wire": "3-проводная", "4 wire": "4-проводная",
    "2 wires": "2 провода", "3 wires": "3 провода", "4 wires": "4 провода",
    "50 Ohm": "50 Ом", "100 Ohm": "100 Ом",
    # Page
    "Tools": "Инструменты", "Channel 1": "Канал 1", "Channel 2": "Канал 2",
    "double channel": "двухканальный", "single channel": "одноканальный",
    "from thermoresistance only": "только от термосопротивлений",
    "from thermocouple and thermoresistance": "от термопар и термосопротивлений",
    "universal %1 device. Provides signal reception %2, its linearization":
        "универсальный %1 прибор. Обеспечивает приём сигнала %2, его линеаризацию",
    " and conversion into unified signal 4..20 mA.": " и преобразование в унифицированный сигнал 4..20 мА.",
    "Attention!": "Внимание!",
    "The sensor from configuration is absent in database. Configuration capabilities limited.":
        "Датчик из конфигурации отсутствует в базе. Возможности настройки ограничены.",
    "Other channel": "Другой канал",
    "Unsupported": "Не поддерживается",
    "Range of input signal is too small.": "Диапазон входного сигнала слишком мал.",
    "Thermocouple compensation configuration is incorrect.": "Неверно настроена компенсация термопары.",
    " Unable to write this data": " Записать эти данные невозможно",
    "\u0421onfiguration data error": "Ошибка данных конфигурации",
    "Hz (a)": "Гц (a)", "Hz (b)": "Гц (b)", "Hz": "Гц",
    # Device operations
    "Unable to read the configuration data": "Не удалось прочитать данные конфигурации",
    "Configuration checksum is incorrect! The stored in device settings are probably damaged":
        "Неверная контрольная сумма конфигурации! Сохранённые в приборе настройки, вероятно, повреждены",
    "unable to make the piecewise linear approximation table":
        "не удалось построить таблицу кусочно-линейной аппроксимации",
    "incorrect connection type for resistance sensor": "неверный тип подключения датчика сопротивления",
    "high limit of ADC range is exceeded": "превышен верхний предел диапазона АЦП",
    "sensor type is incorrect": "неверный тип датчика",
    "ADC gain is incorrect": "неверный коэффициент усиления АЦП",
    "Channel %1: ": "Канал %1: ",
    ". The device may not work properly. Write data to device?":
        ". Прибор может работать неправильно. Записать данные в прибор?",
    "Unable to linearize. Change upper or lower limit of the channel %1.":
        "Линеаризация невозможна. Измените верхний или нижний предел канала %1.",
    "Hardware fault or protocol error": "Аппаратный сбой или ошибка протокола",
    # Channel and Tools forms
    "Compared": "Сравнение", "Input": "Вход", "Input mode": "Режим входа",
    "Type": "Тип", "Physical type of sensor connected": "Физический тип подключенного датчика",
    "Phisical type of sensor connected": "Физический тип подключенного датчика",
    "Characteristic": "Характеристика", "Characteristic of temperature sensor": "Характеристика датчика температуры",
    "Base resistance": "Базовое сопротивление", "Sensor base resistance": "Базовое сопротивление датчика",
    "Upper bound on temperature": "Верхняя граница температуры",
    "Lower bound on temperature": "Нижняя граница температуры",
    "Upper bound on voltage": "Верхняя граница напряжения",
    "Lower bound on voltage": "Нижняя граница напряжения",
    "Upper bound on resistance": "Верхняя граница сопротивления",
    "Lower bound on resistance": "Нижняя граница сопротивления",
    "Connection type": "Тип подключения", "Type of sensor connection": "Тип подключения датчика",
    "Thermocouple base": "Тип ТК", "Cold junction compensation type": "Тип компенсации холодного спая",
    "Internal": "Встроенная", "Manual": "Ручная",
    "Base temperature": "Температура ТК", "Set cold junction temperature": "Задайте температуру холодного спая",
    "Wire compensation": "Компенсация проводов", "Sensors wires compensation": "Компенсация сопротивления проводов датчика",
    "Equivalent temperature": "Эквивалентная температура",
    "Temperature equivalent to sensor wires resistance": "Температура, эквивалентная сопротивлению проводов датчика",
    "Wire resistance": "Сопротивление проводов", "Sensor wires resistance": "Сопротивление проводов датчика",
    "Threshold mode": "Пороговый режим", "Threshold mode of input signal": "Пороговый режим входного сигнала",
    "High limit": "Верхний порог", "Low limit": "Нижний порог", "Both limit": "Оба порога",
    "High threshold": "Верхний порог", "High threshold of input signal": "Верхний порог входного сигнала",
    "Low threshold": "Нижний порог", "Low threshold of input signal": "Нижний порог входного сигнала",
    "Splitting to outputs": "Разветвление на выходы", "Use measured signal on both outputs": "Измеренный сигнал на оба выхода",
    "Output": "Выход", "Output signal type": "Тип выходного сигнала", "Output signal polarity": "Полярность выходного сигнала",
    "Threshold delay": "Задержка порога", "Delay of threshold action": "Задержка срабатывания порога", " clk": " такт",
    "Sample frequency": "Частота выборки", "Acquisition frequency of internal ADC": "Частота опроса встроенного АЦП",
    "Output action": "Действие выхода", "What to set output to?": "Что выдавать на выход?",
    "Analog": "Аналоговый", "Discrete": "Дискретный", "Idle": "Не используется",
    "Input filter type": "Фильтр входа", "Type of filter to apply to input data": "Фильтр входных данных",
    "No filter": "Без фильтра", "Running average": "Скользящее среднее", "Alpha-beta filter": "Альфа-бета фильтр",
    "Averaging window": "Окно усреднения", "Number of latest measures to average": "Число последних измерений для усреднения",
    "Alpha parameter": "Параметр альфа", "Alpha parameter of α-β filter": "Параметр альфа α-β фильтра",
    "Beta parameter": "Параметр бета", "Beta parameter of α-β filter": "Параметр бета α-β фильтра",
    "Glitch filter": "Фильтр выбросов", "Glitch detection algorithm": "Алгоритм обнаружения выбросов",
    "Glitch max duration": "Длительность выброса",
    "Data path schema": "Схема прохождения сигнала",
    "<html><head/><body><p><span style=\" font-size:10pt; font-weight:600;\">Abbreviations:</span></p>"
    "<p><span style=\" font-size:10pt;\">CJ - cold junction compensation</span></p>"
    "<p>DSP - digital signal processing</p></body></html>":
        "<html><head/><body><p><span style=\" font-size:10pt; font-weight:600;\">Сокращения:</span></p>"
        "<p><span style=\" font-size:10pt;\">ТК - компенсация холодного спая</span></p>"
        "<p>ЦОС - цифровая обработка сигнала</p></body></html>",
    "Temperature": "Температура", "Set input temperature": "Задайте входную температуру",
    "Input value": "Входное значение", "Set physical input value": "Задайте физическое входное значение",
    # Short as the test-point table's title writes it: the full words made
    # the calculator's label column the widest of the Tools form, too wide
    # for a 1280-pixel screen beside the window's buttons.
    "Compensation temperature": "Темп. компенсации",
    "Set compensation temperature": "Задайте температуру компенсации",
    "Output max value": "Максимум выхода", "Output value": "Значение выхода", "Set output value": "Задайте значение выхода",
    "Output min value": "Минимум выхода", "Reference points table": "Таблица контрольных точек",
    "Test point count": "Число контрольных точек", "Number of table rows (equidistant)": "Число строк таблицы (равномерно)",
    "Border offset": "Отступ от границ", "Offset of top and bottom endge of the set range": "Отступ от верхней и нижней границ заданного диапазона",
    "<b><i>Device input": "<b><i>Вход прибора", "<b><i>Compensation": "<b><i>Компенсация",
    "<b><i>Device output": "<b><i>Выход прибора", "<b><i>Device output (compensated)": "<b><i>Выход прибора (с компенсацией)",
    "<html><head/><body><p align=\"center\"><span style=\" font-size:10pt; font-weight:600;\">Table parameters</span></p></body></html>":
        "<html><head/><body><p align=\"center\"><span style=\" font-size:10pt; font-weight:600;\">Параметры таблицы</span></p></body></html>",
    "<html><head/><body><p align=\"center\"><span style=\" font-size:10pt; font-weight:600;\">Calculator</span></p></body></html>":
        "<html><head/><body><p align=\"center\"><span style=\" font-size:10pt; font-weight:600;\">Калькулятор</span></p></body></html>",
    # Names and marks that read the same in Russian
    "T max": "T max", "T min": "T min", "V max": "U max", "V min": "U min", "U max": "U max", "U min": "U min",
    "R max": "R max", "R min": "R min", "T": "T", "U": "U", "R": "R", "%1..%2 %3": "%1..%2 %3",
    "4..20 mA": "4..20 мА", "20..4 mA": "20..4 мА", "!!!": "!!!",
    "ZVR-934": "ЗВР-934", "ZVR-934 eco.": "ЗВР-934 эко.",
    "Compare 1": "Сравнение 1",
    # Calculator
    "T, °C": "T, °C", "U, mV": "U, мВ", "R, Ohm": "R, Ом",
    "%1 min, %2": "%1 мин, %2", "%1о, %2": "%1о, %2", "%1 max, %2": "%1 макс, %2",
    "Test points": "Контрольные точки",
    "Test points for comp. temperature 0 °C": "Контрольные точки при темп. компенсации 0 °C",
    "First remark for current device mode": "Первое примечание к режиму прибора",
    "Second remark for current device mode": "Второе примечание к режиму прибора",
    "<html><head/><body><p align=\"center\"><span style=\" font-size:10pt; font-weight:600;\">Additional "
    "settings</span></p><p align=\"justify\">Attention! All additional settings must be adjusted by trained "
    "personnel. Consult user manual before changing any of the following settings.</p></body></html>":
        "<html><head/><body><p align=\"center\"><span style=\" font-size:10pt; font-weight:600;\">Дополнительные "
        "настройки</span></p><p align=\"justify\">Внимание! Все дополнительные настройки должен выполнять "
        "обученный персонал. Перед их изменением обратитесь к руководству по эксплуатации.</p></body></html>",
    'Filter "power"': "«Сила» фильтра",
    "The more, the longer the response of the filter": "Чем больше, тем дольше отклик фильтра",
    "Glitch duration over than this is not considered a glith": "Выброс длиннее этого не считается выбросом",
}

def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zvr-x7x_ru.ts")
    tree = ET.parse(path)
    for message in tree.getroot().iter("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        if source in RU:
            translation.text = RU[source]
            translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    # lupdate's own layout: the doctype line after the declaration.
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if "<!DOCTYPE TS>" not in text:
        text = text.replace("?>\n", "?>\n<!DOCTYPE TS>\n", 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

if __name__ == "__main__":
    main()
