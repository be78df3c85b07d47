<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KCfgDevice</name>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incompatible config file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read config failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KSerial</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;UART settings&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data baud rate</source>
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
        <source>Bit count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data word significant bits count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data word parity check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data word stop bits count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial line interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device role on the link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line terminator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal 120 Ohm resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt; font-weight:600;&quot;&gt;Modbus settings&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interframe interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value of pause between two bytes of the frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC errors reaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED indication and top level transmission of Modbus master CRC errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link checking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master activity checking</source>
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
        <source>Link break timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum waiting time for a package to arrive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault status reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset mode of fault status in Modbus cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By cell reading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KZVR460</name>
    <message>
        <source>Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault status reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset mode of fault status in Modbus cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By Modbus cell reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Individual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M1-M8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M9-M16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module with 16 places.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module with 8 places.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the module you have put into this slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When set, this error is accounted for in global module error indication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Individual configuration may be lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to set all slots in the group to the same settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read device failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write device failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KZVR460ModuleDescr</name>
    <message>
        <source>Unmonitored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 channel monitored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 channels monitored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KZVR460Plug</name>
    <message>
        <source>ZVR-460-102</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR-460-202</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR-460</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modules ZVR-460 with 8/16 places for integration with PLC. They ensure minimization of installation errors, organization of duplicated power supply with individual diagnostics of sources and targeted identification of malfunctions of installed modules with localization up to 1 channel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Communication</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
