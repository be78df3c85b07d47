<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>TYLM308</name>
    <message>
        <source>Communication with YLM</source>
        <translation>Связь с YLM</translation>
    </message>
    <message>
        <source>Communication with PLC</source>
        <translation>Связь с ПЛК</translation>
    </message>
    <message>
        <source>Master settings</source>
        <translation>Настройки мастера</translation>
    </message>
    <message>
        <source>The device are block for communication with PLC and YLM-5XX.</source>
        <translation>Устройство является блоком связи ПЛК и YLM-5XX.</translation>
    </message>
    <message>
        <source> RS-485 bus contains a galvanic isolation.</source>
        <translation> Шина RS-485 имеет гальваническую изоляцию.</translation>
    </message>
    <message>
        <source> RS-485 bus and T-BUS contains a galvanic isolation.</source>
        <translation> Шина RS-485 и T-BUS имеют гальваническую изоляцию.</translation>
    </message>
    <message>
        <source> T-BUS contains a galvanic isolation.</source>
        <translation> Шина T-BUS имеет гальваническую изоляцию.</translation>
    </message>
    <message>
        <source>Slave address %1 is empty.</source>
        <translation>Адрес ведомого %1 не задан.</translation>
    </message>
    <message>
        <source>Slave address %1 is incorrect.</source>
        <translation>Адрес ведомого %1 неверен.</translation>
    </message>
    <message>
        <source>Slave addresses %1 and %2 is equal.</source>
        <translation>Адреса ведомых %1 и %2 совпадают.</translation>
    </message>
    <message>
        <source> Writing that data is not possible</source>
        <translation> Запись таких данных невозможна</translation>
    </message>
    <message>
        <source>Data is incorrect</source>
        <translation>Неверные данные</translation>
    </message>
</context>
<context>
    <name>TYLM308Plug</name>
    <message>
        <source>YLM-308</source>
        <translation>YLM-308</translation>
    </message>
    <message>
        <source>The YLM-308 devices are communication blocks for input/output blocks YLM-5XX. They are intended for use as part of distributed automated systems. Data exchange via the RS-485 interface by Modbus RTU protocol is provided.</source>
        <translation>Устройства YLM-308 являются блоками связи для блоков ввода-вывода YLM-5XX. Они предназначены для применения в составе распределённых автоматизированных систем. Обмен данными ведётся через интерфейс RS-485 по протоколу Modbus RTU.</translation>
    </message>
</context>
<context>
    <name>TYLMDevice</name>
    <message>
        <source>Read device failed</source>
        <translation>Ошибка чтения устройства</translation>
    </message>
</context>
<context>
    <name>ylm_308</name>
    <message>
        <source>Slaves quantity</source>
        <translation>Количество ведомых</translation>
    </message>
    <message>
        <source>The number of slaves connected to the line</source>
        <translation>Количество ведомых, подключённых к линии</translation>
    </message>
    <message>
        <source>Slaves addresses</source>
        <translation>Адреса ведомых</translation>
    </message>
    <message>
        <source>The address table of slaves connected to the line</source>
        <translation>Таблица адресов ведомых, подключённых к линии</translation>
    </message>
    <message>
        <source>Polling time</source>
        <translation>Время опроса</translation>
    </message>
    <message>
        <source>Polling time of all slave nodes</source>
        <translation>Время опроса всех ведомых узлов</translation>
    </message>
    <message>
        <source> msec</source>
        <translation> мс</translation>
    </message>
</context>
</TS>
