<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConfigText</name>
    <message>
        <source>journal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database file %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veldantis (霍兰德职业兴趣测试): a career-interest questionnaire.

The database is the first of:
  1. --database PATH;
  2. the &apos;database&apos; key in ~/.config/Veldantis/veldantis.conf, then in
     /etc/xdg/Veldantis/veldantis.conf (the folders of $XDG_CONFIG_DIRS);
  3. holland.mdb beside the executable, when it exists or that folder is
     writable, but never in a system folder such as /usr/bin;
  4. holland.mdb in the user&apos;s data folder
     (~/.local/share/Veldantis/veldantis/).

Settings, under [General] in the same files (defaults in brackets):
  database     a file or postgresql://USER@HOST/DBNAME (the rule above)
  resume       keep an unfinished test&apos;s answers and offer to go on (false)
  bannerLink   the pointer over the banner opens the career guide (true)
  idleMinutes  minutes without input before the seat logs out, 0 never,
               at most 35791 (15)
  roster       reserved for a class roster; no effect yet (false)
--check-config checks them. A room shares one PostgreSQL database: the
administrator runs --init-server once as the database&apos;s owner; seats log
in as veldantis_seat with the password in ~/.pgpass. The administrator&apos;s
guide is in /usr/share/doc/veldantis/.

Qt&apos;s own options (-platform, -style, -reverse, ...) are passed to Qt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the database at &lt;path&gt; (a file or a postgresql:// URI).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the database the program would use and which rule chose it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create or upgrade the tables on the PostgreSQL server named by --database (the primary, not a standby or a pooler) and grant the seat role veldantis_seat and the counselor role veldantis_counselor what they need. Run once, and after each upgrade, by the administrator as the database&apos;s owner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check every configuration file in effect and the database it names; list every problem with its file and line, exit 1 if there is any.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write every completed test to &lt;file&gt; as CSV (&apos;-&apos; for standard output) and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print a summary of the completed tests and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only tests completed on or after &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only tests completed on or before &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only each student&apos;s latest completed test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the CSV without a byte-order mark.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a PDF report of every student&apos;s latest completed test into &lt;folder&gt; and say how many.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--init-server needs --database postgresql://OWNER@HOST/DBNAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-csv and --summary cannot be combined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-bom belongs to --export-csv.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-csv needs a file name (&apos;-&apos; for standard output).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 wants a date as YYYY-MM-DD, not &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--since %1 comes after --until %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-reports needs a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs --export-csv or --summary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veldantis: %1 (see veldantis --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veldantis: this build cannot make reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
chosen by: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database: %1 (chosen by: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) found.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>not a setting: a line needs KEY=VALUE (&apos;%1&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be true or false, not &apos;%2&apos;; using the default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a whole number of minutes, 0 or more, not &apos;%2&apos;; using the default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 = %2 is more than the longest wait, %3 minutes; using %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;: comments start with &apos;;&apos;, not &apos;#&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos; (did you mean &apos;%2&apos; under [General]?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a list of values; put the value in quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database location %1 is a folder, not a database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database file %1 is read-only, so no result can be saved: let the students&apos; accounts write it (for a shared folder: chgrp to their group and chmod g+w, see the guide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder of the database location %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the database file in the folder %1: let the students&apos; accounts write there, or create the file once as described in the guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (named by the configuration file %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the data folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the data folder %1 is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database in the configuration file %1 must be an absolute path, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beside the executable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the user&apos;s data folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the configuration file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the configuration file %1 is larger than 1 MB and was not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the configuration file %1 cannot be parsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) written to %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>veldantis: %1 (%n report(s) written before)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The configuration files have mistakes; the program uses the default for each setting named here. Please tell the teacher or the administrator (veldantis --check-config lists them):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreText</name>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>该路径是一个文件夹</source>
        <translation>the path is a folder</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>上级路径不是文件夹</source>
        <translation>the parent path is not a folder</translation>
    </message>
    <message>
        <source>无法在该文件夹中创建文件</source>
        <translation>cannot create a file in that folder</translation>
    </message>
    <message>
        <source>程序内置的题目或职业数据不完整</source>
        <translation>the program&apos;s built-in questions or occupations are incomplete</translation>
    </message>
    <message>
        <source>无法写入新建的文件</source>
        <translation>cannot write the new file</translation>
    </message>
    <message>
        <source>无法打开该文件</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>本程序尚不能使用这种数据库</source>
        <translation>this program cannot use this kind of database yet</translation>
    </message>
    <message>
        <source>该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它</source>
        <translation>the path is not a regular file (perhaps a pipe, a socket or a device); it was not opened</translation>
    </message>
    <message>
        <source>该路径是一个符号链接，但它指向的文件不存在</source>
        <translation>the path is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>程序运行期间，数据库文件被移走并换成了另一个文件；刚才的操作没有进行，再试一次将检查并使用新的文件</source>
        <translation>the database file was moved away and replaced while the program ran; nothing was done, and the next try checks and uses the new file</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>文件是空的，不是本程序的数据库</source>
        <translation>the file is empty, not this program&apos;s database</translation>
    </message>
    <message>
        <source>文件已损坏或不是本程序的数据库</source>
        <translation>the file is damaged or not this program&apos;s database</translation>
    </message>
    <message>
        <source>文件已损坏或不完整</source>
        <translation>the file is damaged or incomplete</translation>
    </message>
    <message>
        <source>文件不是本程序的数据库</source>
        <translation>the file is not this program&apos;s database</translation>
    </message>
    <message>
        <source>缺少数据表“%1”</source>
        <translation>the table &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>数据表“%1”缺少字段“%2”</source>
        <translation>the table &quot;%1&quot; lacks the column &quot;%2&quot;</translation>
    </message>
    <message>
        <source>文件已损坏</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>题目少于%1道</source>
        <translation>fewer than %1 questions</translation>
    </message>
    <message>
        <source>文件来自更新版本的程序</source>
        <translation>the file comes from a newer version of the program</translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的触发器“%1”</source>
        <translation>the file holds a trigger &quot;%1&quot; this program does not make</translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的视图“%1”</source>
        <translation>the file holds a view &quot;%1&quot; this program does not make</translation>
    </message>
    <message>
        <source>数据表“%1”的类型与本程序创建的不同</source>
        <translation>the table &quot;%1&quot; is of another kind than this program makes</translation>
    </message>
    <message>
        <source>数据表“%1”的字段“id”不是整数主键</source>
        <translation>the column &quot;id&quot; of the table &quot;%1&quot; is not an integer primary key</translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”的类型、排序规则或约束与本程序创建的不同</source>
        <translation>the column &quot;%2&quot; of the table &quot;%1&quot; differs in type, collation or constraint from what this program makes</translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的字段“%2”</source>
        <translation>the table &quot;%1&quot; has a column &quot;%2&quot; this program does not make</translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的索引“%2”</source>
        <translation>the table &quot;%1&quot; has an index &quot;%2&quot; this program does not make</translation>
    </message>
    <message>
        <source>第%1道题目是空的</source>
        <translation>question %1 is empty</translation>
    </message>
    <message>
        <source>密码不能写在连接地址中，请使用 ~/.pgpass 或 PGPASSFILE</source>
        <translation>a password must not be written in the address; use ~/.pgpass or PGPASSFILE</translation>
    </message>
    <message>
        <source>连接地址无法识别</source>
        <translation>the address cannot be understood</translation>
    </message>
    <message>
        <source>无法连接数据库服务器</source>
        <translation>cannot connect to the database server</translation>
    </message>
    <message>
        <source>服务器上还没有本程序的数据表，请管理员运行 veldantis --init-server</source>
        <translation>the server has no tables of this program yet; the administrator runs veldantis --init-server</translation>
    </message>
    <message>
        <source>服务器上的数据表来自旧版本的程序，请管理员运行 veldantis --init-server</source>
        <translation>the tables on the server come from an older version of the program; the administrator runs veldantis --init-server</translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”类型不对（%3）</source>
        <translation>the column &quot;%2&quot; of the table &quot;%1&quot; has the wrong type (%3)</translation>
    </message>
    <message>
        <source>数据表“用户”缺少按字节比较的用户名唯一索引</source>
        <translation>the table &quot;用户&quot; lacks the byte-wise unique index on the user name</translation>
    </message>
    <message>
        <source>数据表“%1”上有不属于本程序的触发器、规则或视图（%2）</source>
        <translation>the table &quot;%1&quot; has triggers, rules or views that are not this program&apos;s (%2)</translation>
    </message>
    <message>
        <source>数据库的编码不是 UTF8（%1）</source>
        <translation>the database encoding is not UTF8 (%1)</translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足）</source>
        <translation>the database refused this (permission denied)</translation>
    </message>
    <message>
        <source>与数据库服务器的连接已断开</source>
        <translation>the connection to the database server was lost</translation>
    </message>
    <message>
        <source>查找用户时出错</source>
        <translation>looking up the user failed</translation>
    </message>
    <message>
        <source>注册没有成功：无法保存新用户</source>
        <translation>the registration failed: the new user could not be saved</translation>
    </message>
    <message>
        <source>测评结果没有保存</source>
        <translation>the result was not saved</translation>
    </message>
    <message>
        <source>无法读取职业列表</source>
        <translation>cannot read the occupations</translation>
    </message>
    <message>
        <source>无法读取数据表“题目”</source>
        <translation>cannot read the table &quot;题目&quot;</translation>
    </message>
    <message>
        <source>无法读取数据表“%1”</source>
        <translation>cannot read the table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>保存记录失败</source>
        <translation>saving the row failed</translation>
    </message>
    <message>
        <source>无法读取上次未完成的答案</source>
        <translation>cannot read the answers of the unfinished test</translation>
    </message>
    <message>
        <source>答案没有保存</source>
        <translation>the answers were not saved</translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试</source>
        <translation>the database is in use by another program; try again later</translation>
    </message>
    <message>
        <source>无法使用数据库 </source>
        <translation>cannot use the database </translation>
    </message>
    <message>
        <source>无法使用数据库文件 </source>
        <translation>cannot use the database file </translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>：数据库尚未打开</source>
        <translation>: the database is not open</translation>
    </message>
    <message>
        <source>：找不到用户“%1”的记录</source>
        <translation>: there is no row of the user &quot;%1&quot;</translation>
    </message>
    <message>
        <source>题目表中的题目不足%1道。</source>
        <translation>the question table holds fewer than %1 questions.</translation>
    </message>
    <message>
        <source>题目表中的第%1道题目是空的。</source>
        <translation>question %1 of the question table is empty.</translation>
    </message>
    <message>
        <source>打开数据表失败：没有名为“%1”的数据表</source>
        <translation>cannot open the table: there is no table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>数据表“%1”没有可写的字段“%2”</source>
        <translation>the table &quot;%1&quot; has no writable column &quot;%2&quot;</translation>
    </message>
    <message>
        <source>没有打开的数据表，无法添加记录</source>
        <translation>no table is open, so no row can be added</translation>
    </message>
    <message>
        <source>没有当前记录，字段“%1”没有写入</source>
        <translation>there is no current row; the column &quot;%1&quot; was not written</translation>
    </message>
    <message>
        <source>：没有当前记录</source>
        <translation>: there is no current row</translation>
    </message>
    <message>
        <source>：无法取得新记录的编号</source>
        <translation>: the new row got no id</translation>
    </message>
    <message>
        <source>：该记录已不在数据库中</source>
        <translation>: the row is no longer in the database</translation>
    </message>
    <message>
        <source>：数据库服务器拒绝了此操作（权限不足）</source>
        <translation>: the database server refused this (permission denied)</translation>
    </message>
    <message>
        <source>：与数据库服务器 %1 的连接已断开</source>
        <translation>: the connection to the database server %1 was lost</translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试；一直这样时，请联系老师</source>
        <translation>the database is in use by another program; try again later, and ask the teacher if it stays so</translation>
    </message>
    <message>
        <source>无法连接数据库服务器 %1，请联系老师</source>
        <translation>cannot connect to the database server %1; ask the teacher</translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足），请联系老师</source>
        <translation>the database refused this (permission denied); ask the teacher</translation>
    </message>
    <message>
        <source>数据库服务器还没有为本程序准备好，请联系老师</source>
        <translation>the database server is not set up for this program; ask the teacher</translation>
    </message>
    <message>
        <source>无法使用数据库 %1，请联系老师</source>
        <translation>cannot use the database %1; ask the teacher</translation>
    </message>
    <message>
        <source>无法使用数据库文件 %1，请联系老师</source>
        <translation>cannot use the database file %1; ask the teacher</translation>
    </message>
    <message>
        <source>数据库出错</source>
        <translation>the database failed</translation>
    </message>
    <message>
        <source>，请联系老师</source>
        <translation>; ask the teacher</translation>
    </message>
</context>
</TS>
