<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KAnIODevice</name>
    <message>
        <source>Unable to read the configuration data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration checksum is incorrect! The stored in device settings are probably damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unable to make the piecewise linear approximation table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>incorrect connection type for resistance sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high limit of ADC range is exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensor type is incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC gain is incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. The device may not work properly. Write data to device?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to linearize. Change upper or lower limit of the channel %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware fault or protocol error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KTOOLS</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Table parameters&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phisical type of sensor connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characteristic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characteristic of temperature sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor base resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper bound on temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower bound on temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper bound on voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower bound on voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper bound on resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower bound on resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output signal polarity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4..20 mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20..4 mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Calculator&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Device input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set input temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set physical input value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compensation temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set compensation temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Device output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Device output (compensated)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output max value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set output value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> [set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output min value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Test points] [remark, set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference points table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[T] [remark, set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[R][remark, set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Imin][remark, set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[I0][remark, set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Imax][remark, set by code]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test point count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of table rows (equidistant)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset of top and bottom endge of the set range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KZVRx7x</name>
    <message>
        <source>Compared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Physical type of sensor connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characteristic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characteristic of temperature sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor base resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper bound on temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower bound on temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper bound on voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower bound on voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper bound on resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower bound on resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type of sensor connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 wires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 wires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 wires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermocouple base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold junction compensation type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cold junction temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wire compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors wires compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equivalent temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature equivalent to sensor wires resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wire resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor wires resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold mode of input signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High threshold of input signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low threshold of input signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitting to outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use measured signal on both outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output signal type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First remark for current device mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second remark for current device mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Additional settings&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Attention! All additional settings must be adjusted by trained personnel. Consult user manual before changing any of the following settings.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay of threshold action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> clk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisition frequency of internal ADC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What to set output to?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discrete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input filter type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type of filter to apply to input data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha-beta filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Averaging window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of latest measures to average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter &quot;power&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The more, the longer the response of the filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha parameter of α-β filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta parameter of α-β filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glitch filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glitch detection algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glitch max duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glitch duration over than this is not considered a glith</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data path schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Abbreviations:&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;CJ - cold junction compensation&lt;/span&gt;&lt;/p&gt;&lt;p&gt;DSP - digital signal processing&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KZVRx7xDevice</name>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>double channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>single channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from thermoresistance only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from thermocouple and thermoresistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>universal %1 device. Provides signal reception %2, its linearization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and conversion into unified signal 4..20 mA.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sensor from configuration is absent in database. Configuration capabilities limited.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range of input signal is too small.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermocouple compensation configuration is incorrect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Unable to write this data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сonfiguration data error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz (a)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz (b)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR-934</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR-934 eco.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermoresistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermocouple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other channel splitting is active, device will deactivate this input. Thus these settings have no effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1 set to compensate thermocouple on this channel, but his sensor is not thermoresistance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor of this channel must be set to thermoresistance for compensation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Universal barriers ZVR-173-XX1 receive and linearize signals from temperature sensors (thermocouples, thermoresistances). The input signal is converted into a unified signal 4..20 mA. Galvanic isolation of power supply circuits, input and output channels is provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Universal measuring transducers ZVR-370-XXX receive and linearize signals from temperature sensors (thermocouples, thermoresistances). The input signal is converted into a unified analog signal. The devices ensure intrinsic safety of electrical circuits. Data exchange via the RS-485 interface by Modbus RTU protocol is provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Measured value is converting into unified signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Measurement results are available via Modbus RTU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> RS-485 interface has galvanic isolation.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
