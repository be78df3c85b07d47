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
    <name>KZVR460</name>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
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
        <source>By Modbus cell reading</source>
        <translation>По чтению ячейки Modbus</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <source>Grouped</source>
        <translation>Групповая</translation>
    </message>
    <message>
        <source>Individual</source>
        <translation>Индивидуальная</translation>
    </message>
    <message>
        <source>M1-M8</source>
        <translation>M1-M8</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>M1</source>
        <translation>M1</translation>
    </message>
    <message>
        <source>M2</source>
        <translation>M2</translation>
    </message>
    <message>
        <source>M3</source>
        <translation>M3</translation>
    </message>
    <message>
        <source>M4</source>
        <translation>M4</translation>
    </message>
    <message>
        <source>M5</source>
        <translation>M5</translation>
    </message>
    <message>
        <source>M6</source>
        <translation>M6</translation>
    </message>
    <message>
        <source>M7</source>
        <translation>M7</translation>
    </message>
    <message>
        <source>M8</source>
        <translation>M8</translation>
    </message>
    <message>
        <source>M9-M16</source>
        <translation>M9-M16</translation>
    </message>
    <message>
        <source>M9</source>
        <translation>M9</translation>
    </message>
    <message>
        <source>M10</source>
        <translation>M10</translation>
    </message>
    <message>
        <source>M11</source>
        <translation>M11</translation>
    </message>
    <message>
        <source>M12</source>
        <translation>M12</translation>
    </message>
    <message>
        <source>M13</source>
        <translation>M13</translation>
    </message>
    <message>
        <source>M14</source>
        <translation>M14</translation>
    </message>
    <message>
        <source>M15</source>
        <translation>M15</translation>
    </message>
    <message>
        <source>M16</source>
        <translation>M16</translation>
    </message>
    <message>
        <source>Slots</source>
        <translation>Места</translation>
    </message>
    <message>
        <source>Module with 16 places.</source>
        <translation>Модуль на 16 мест.</translation>
    </message>
    <message>
        <source>Module with 8 places.</source>
        <translation>Модуль на 8 мест.</translation>
    </message>
    <message>
        <source>Select the module you have put into this slot</source>
        <translation>Выберите модуль, установленный на это место</translation>
    </message>
    <message>
        <source>When set, this error is accounted for in global module error indication</source>
        <translation>Если отмечено, эта ошибка учитывается в общей индикации ошибки модуля</translation>
    </message>
    <message>
        <source>Individual configuration may be lost</source>
        <translation>Индивидуальная конфигурация может быть потеряна</translation>
    </message>
    <message>
        <source>Do you want to set all slots in the group to the same settings?</source>
        <translation>Установить одинаковые настройки для всех мест группы?</translation>
    </message>
</context>
<context>
    <name>KZVR460ModuleDescr</name>
    <message>
        <source>Unmonitored</source>
        <translation>Без контроля</translation>
    </message>
    <message>
        <source>1 channel monitored</source>
        <translation>Контроль 1 канала</translation>
    </message>
    <message>
        <source>2 channels monitored</source>
        <translation>Контроль 2 каналов</translation>
    </message>
</context>
<context>
    <name>KZVR460Plug</name>
    <message>
        <source>ZVR-460-102</source>
        <translation>ZVR-460-102</translation>
    </message>
    <message>
        <source>ZVR-460-202</source>
        <translation>ZVR-460-202</translation>
    </message>
    <message>
        <source>ZVR-460</source>
        <translation>ZVR-460</translation>
    </message>
    <message>
        <source>Modules ZVR-460 with 8/16 places for integration with PLC. They ensure minimization of installation errors, organization of duplicated power supply with individual diagnostics of sources and targeted identification of malfunctions of installed modules with localization up to 1 channel.</source>
        <translation>Модули ZVR-460 на 8/16 мест для сопряжения с ПЛК. Сводят к минимуму ошибки монтажа, обеспечивают резервированное питание с раздельной диагностикой источников и адресное определение неисправностей установленных модулей с точностью до канала.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Communication</source>
        <translation>Связь</translation>
    </message>
</context>
</TS>
