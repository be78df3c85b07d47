<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KSerial</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;UART settings&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Настройки UART&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Compared</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Скорость обмена</translation>
    </message>
    <message>
        <source>Data baud rate</source>
        <translation>Скорость передачи данных</translation>
    </message>
    <message>
        <source>!!!</source>
        <translation>!!!</translation>
    </message>
    <message>
        <source>Compare 1</source>
        <translation>Compare 1</translation>
    </message>
    <message>
        <source>Bit count</source>
        <translation>Число бит</translation>
    </message>
    <message>
        <source>Data word significant bits count</source>
        <translation>Число значащих бит слова данных</translation>
    </message>
    <message>
        <source>9 bit</source>
        <translation>9 бит</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 бит</translation>
    </message>
    <message>
        <source>7 bit</source>
        <translation>7 бит</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Чётность</translation>
    </message>
    <message>
        <source>Data word parity check</source>
        <translation>Контроль чётности слова данных</translation>
    </message>
    <message>
        <source>No parity</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Нечёт</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Чёт</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Стоп-биты</translation>
    </message>
    <message>
        <source>Data word stop bits count</source>
        <translation>Число стоп-бит слова данных</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Serial line interface</source>
        <translation>Интерфейс последовательной линии</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Device role on the link</source>
        <translation>Роль прибора на линии</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Ведущий</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Ведомый</translation>
    </message>
    <message>
        <source>Line terminator</source>
        <translation>Терминатор линии</translation>
    </message>
    <message>
        <source>Internal 120 Ohm resistance</source>
        <translation>Внутренний резистор 120 Ом</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключён</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключён</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Modbus settings&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Настройки Modbus&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Slave address</source>
        <translation>Адрес ведомого</translation>
    </message>
    <message>
        <source>Interframe interval</source>
        <translation>Межкадровый интервал</translation>
    </message>
    <message>
        <source>Maximum value of pause between two bytes of the frame</source>
        <translation>Наибольшая пауза между двумя байтами кадра</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> байт</translation>
    </message>
    <message>
        <source>CRC errors reaction</source>
        <translation>Реакция на ошибки CRC</translation>
    </message>
    <message>
        <source>LED indication and top level transmission of Modbus master CRC errors</source>
        <translation>Индикация светодиодом и передача на верхний уровень ошибок CRC ведущего Modbus</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Link checking</source>
        <translation>Контроль связи</translation>
    </message>
    <message>
        <source>Master activity checking</source>
        <translation>Контроль активности ведущего</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Link break timeout</source>
        <translation>Тайм-аут обрыва связи</translation>
    </message>
    <message>
        <source>Maximum waiting time for a package to arrive</source>
        <translation>Наибольшее время ожидания пакета</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>Fault status reset</source>
        <translation>Сброс статуса неисправности</translation>
    </message>
    <message>
        <source>Reset mode of fault status in Modbus cell</source>
        <translation>Режим сброса статуса неисправности в ячейке Modbus</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>By cell reading</source>
        <translation>По чтению ячейки</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Communication</source>
        <translation>Связь</translation>
    </message>
</context>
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
