<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ru_RU">
<context>
    <name>TYLM5xx</name>
    <message>
        <source>Input/Output settings</source>
        <translation>Настройки входов/выходов</translation>
    </message>
    <message>
        <source>The device are input/output block of discrete signals.</source>
        <translation>Устройство является блоком ввода/вывода дискретных сигналов.</translation>
    </message>
    <message>
        <source> The input voltage and the output circuit checking is fixed.</source>
        <translation> Входное напряжение и контроль цепей выходов фиксированы.</translation>
    </message>
    <message>
        <source> The input voltage configuration and the output circuit checking control is provided.</source>
        <translation> Обеспечивается настройка входного напряжения и управление контролем цепей выходов.</translation>
    </message>
    <message>
        <source> The galvanic isolation of T-BUS is provided.</source>
        <translation> Обеспечивается гальваническая развязка T-BUS.</translation>
    </message>
</context>
<context>
    <name>TYLM5xxPlug</name>
    <message>
        <source>YLM-5XX</source>
        <translation>YLM-5XX</translation>
    </message>
    <message>
        <source>The YLM-5XX devices are input/output blocks of discrete signals. They are intended for use as part of distributed automated systems. Data exchange via the RS-485 interface by Modbus RTU protocol is provided.</source>
        <translation>Устройства YLM-5XX являются блоками ввода/вывода дискретных сигналов. Они предназначены для применения в составе распределённых автоматизированных систем. Обеспечивается обмен данными через интерфейс RS-485 по протоколу Modbus RTU.</translation>
    </message>
</context>
<context>
    <name>ylm_5xx_io</name>
    <message>
        <source>Compared</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Nominal voltage of input signal</source>
        <translation>Номинальное напряжение входного сигнала</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Nominal voltage&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Номинальное напряжение&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Invert the input signal</source>
        <translation>Инвертировать входной сигнал</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Signal inversion&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Инверсия сигнала&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Sensibility of input channel</source>
        <translation>Чувствительность входного канала</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Sensibility&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Чувствительность&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Input 1</source>
        <translation>Вход 1</translation>
    </message>
    <message>
        <source>24 V</source>
        <translation>24 В</translation>
    </message>
    <message>
        <source>60 V</source>
        <translation>60 В</translation>
    </message>
    <message>
        <source>110 V</source>
        <translation>110 В</translation>
    </message>
    <message>
        <source>220 V</source>
        <translation>220 В</translation>
    </message>
    <message>
        <source>Input 2</source>
        <translation>Вход 2</translation>
    </message>
    <message>
        <source>Input 3</source>
        <translation>Вход 3</translation>
    </message>
    <message>
        <source>Input 4</source>
        <translation>Вход 4</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Нормальная</translation>
    </message>
    <message>
        <source>Output signal state at device start</source>
        <translation>Состояние выходного сигнала при запуске устройства</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;State on power on&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Состояние при включении&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The state of the output signal in case of loss of communication with the master node</source>
        <translation>Состояние выходного сигнала при потере связи с ведущим узлом</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Safe state&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Безопасное состояние&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Checking of output circuit integrity</source>
        <translation>Контроль целостности цепи выхода</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Circuit checking&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Контроль цепи&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output 1 relay</source>
        <translation>Реле выхода 1</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Разомкнуто</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Замкнуто</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Без изменений</translation>
    </message>
    <message>
        <source>Output 2 relay</source>
        <translation>Реле выхода 2</translation>
    </message>
    <message>
        <source>Time to safe state</source>
        <translation>Время до безопасного состояния</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> с</translation>
    </message>
    <message>
        <source>State on output 1 at power on</source>
        <translation>Состояние выхода 1 при включении</translation>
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
        <source>State on output 2 at power on</source>
        <translation>Состояние выхода 2 при включении</translation>
    </message>
    <message>
        <source>Activation time on output 1</source>
        <translation>Время активации выхода 1</translation>
    </message>
    <message>
        <source>Activation time on output 2</source>
        <translation>Время активации выхода 2</translation>
    </message>
    <message>
        <source>Modbus coils when CC is off</source>
        <translation>Катушки Modbus при выключенном контроле</translation>
    </message>
    <message>
        <source>0 - line ok</source>
        <translation>0 - линия исправна</translation>
    </message>
    <message>
        <source>1 - line fault</source>
        <translation>1 - неисправность линии</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>by self</source>
        <translation>самостоятельно</translation>
    </message>
    <message>
        <source>by master</source>
        <translation>ведущим</translation>
    </message>
    <message>
        <source>Sensibility on output 1</source>
        <translation>Чувствительность выхода 1</translation>
    </message>
    <message>
        <source>Sensibility on output 2</source>
        <translation>Чувствительность выхода 2</translation>
    </message>
</context>
</TS>
