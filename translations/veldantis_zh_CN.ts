<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConfigText</name>
    <message>
        <source>journal: %1</source>
        <translation>日志方式：%1</translation>
    </message>
    <message>
        <source>the database file %1 cannot be read</source>
        <translation>数据库文件 %1 无法读取</translation>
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
        <translation>Veldantis（霍兰德职业兴趣测试）：职业兴趣问卷。

数据库取以下第一个适用的位置：
  1. --database 路径；
  2. ~/.config/Veldantis/veldantis.conf 中的“database”键，其次是
     /etc/xdg/Veldantis/veldantis.conf（$XDG_CONFIG_DIRS 中的各个文件夹）；
  3. 程序所在文件夹中的 holland.mdb（该文件已存在或该文件夹可写时），
     但绝不在 /usr/bin 这样的系统文件夹中；
  4. 用户数据文件夹中的 holland.mdb
     （~/.local/share/Veldantis/veldantis/）。

设置写在同样的文件中的 [General] 下（括号内为默认值）：
  database     文件或 postgresql://用户@服务器/数据库名（按上面的规则）
  resume       保留未完成测评的答案，下次登录时可以继续（false）
  bannerLink   指针移到横幅上时打开职业规划指南（true）
  idleMinutes  多少分钟无操作后自动退出登录，0 表示从不，
               最多 35791（15）
  roster       为班级名单预留；目前没有作用（false）
--check-config 检查这些设置。一个机房共用一个 PostgreSQL 数据库：管理员以
数据库所有者的身份运行一次 --init-server；各座位以 veldantis_seat 登录，
密码写在 ~/.pgpass 中。管理员指南在 /usr/share/doc/veldantis/ 中。

Qt 自己的选项（-platform、-style、-reverse 等）交给 Qt 处理。</translation>
    </message>
    <message>
        <source>Use the database at &lt;path&gt; (a file or a postgresql:// URI).</source>
        <translation>使用 &lt;path&gt; 处的数据库（一个文件或 postgresql:// 地址）。</translation>
    </message>
    <message>
        <source>Print the database the program would use and which rule chose it.</source>
        <translation>显示程序将使用的数据库、选中它的规则以及配置中的问题。</translation>
    </message>
    <message>
        <source>Create or upgrade the tables on the PostgreSQL server named by --database (the primary, not a standby or a pooler) and grant the seat role veldantis_seat and the counselor role veldantis_counselor what they need. Run once, and after each upgrade, by the administrator as the database&apos;s owner.</source>
        <translation>在 --database 指定的 PostgreSQL 服务器（主服务器，不是备用服务器或连接池）上创建或升级数据表，并给座位角色 veldantis_seat 和辅导老师角色 veldantis_counselor 授予所需的权限。由管理员以数据库所有者的身份运行一次，每次升级后再运行一次。</translation>
    </message>
    <message>
        <source>Check every configuration file in effect and the database it names; list every problem with its file and line, exit 1 if there is any.</source>
        <translation>检查所有生效的配置文件及其指定的数据库；列出每个问题及其文件和行号，有问题时退出码为 1。</translation>
    </message>
    <message>
        <source>Write every completed test to &lt;file&gt; as CSV (&apos;-&apos; for standard output) and exit.</source>
        <translation>把每次完成的测评写入 CSV 文件 &lt;file&gt;（&apos;-&apos; 表示标准输出），然后退出。</translation>
    </message>
    <message>
        <source>Print a summary of the completed tests and exit.</source>
        <translation>显示已完成测评的汇总，然后退出。</translation>
    </message>
    <message>
        <source>Only tests completed on or after &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation>只包括在 &lt;date&gt;（YYYY-MM-DD，本地时间）当天或之后完成的测评。</translation>
    </message>
    <message>
        <source>Only tests completed on or before &lt;date&gt; (YYYY-MM-DD, local time).</source>
        <translation>只包括在 &lt;date&gt;（YYYY-MM-DD，本地时间）当天或之前完成的测评。</translation>
    </message>
    <message>
        <source>Only each student&apos;s latest completed test.</source>
        <translation>每个学生只取最近一次完成的测评。</translation>
    </message>
    <message>
        <source>Write the CSV without a byte-order mark.</source>
        <translation>写 CSV 时不加字节顺序标记（BOM）。</translation>
    </message>
    <message>
        <source>Write a PDF report of every student&apos;s latest completed test into &lt;folder&gt; and say how many.</source>
        <translation>把每个学生最近一次完成的测评写成 PDF 报告，放进文件夹 &lt;folder&gt;，并显示写了几份。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>多余的参数“%1”。</translation>
    </message>
    <message>
        <source>--init-server needs --database postgresql://OWNER@HOST/DBNAME.</source>
        <translation>--init-server 需要 --database postgresql://所有者@服务器/数据库名。</translation>
    </message>
    <message>
        <source>--export-csv and --summary cannot be combined.</source>
        <translation>--export-csv 和 --summary 不能同时使用。</translation>
    </message>
    <message>
        <source>--no-bom belongs to --export-csv.</source>
        <translation>--no-bom 只能与 --export-csv 一起使用。</translation>
    </message>
    <message>
        <source>--export-csv needs a file name (&apos;-&apos; for standard output).</source>
        <translation>--export-csv 需要一个文件名（&apos;-&apos; 表示标准输出）。</translation>
    </message>
    <message>
        <source>--%1 wants a date as YYYY-MM-DD, not &apos;%2&apos;.</source>
        <translation>--%1 需要 YYYY-MM-DD 格式的日期，而不是“%2”。</translation>
    </message>
    <message>
        <source>--since %1 comes after --until %2.</source>
        <translation>--since %1 晚于 --until %2。</translation>
    </message>
    <message>
        <source>--export-reports needs a folder.</source>
        <translation>--export-reports 需要一个文件夹。</translation>
    </message>
    <message>
        <source>--%1 needs --export-csv or --summary.</source>
        <translation>--%1 需要与 --export-csv 或 --summary 一起使用。</translation>
    </message>
    <message>
        <source>veldantis: %1 (see veldantis --help)</source>
        <translation>veldantis：%1（参见 veldantis --help）</translation>
    </message>
    <message>
        <source>veldantis: this build cannot make reports.</source>
        <translation>veldantis：这个版本不能生成报告。</translation>
    </message>
    <message>
        <source>%1
chosen by: %2</source>
        <translation>%1
选择依据：%2</translation>
    </message>
    <message>
        <source>Configuration files: %1</source>
        <translation>配置文件：%1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Database: %1 (chosen by: %2)</source>
        <translation>数据库：%1（选择依据：%2）</translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation>没有发现问题。</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) found.</source>
        <translation>
            <numerusform>发现 %n 个问题。</numerusform>
        </translation>
    </message>
    <message>
        <source>not a setting: a line needs KEY=VALUE (&apos;%1&apos;)</source>
        <translation>不是有效的设置：每行应为 键=值（“%1”）</translation>
    </message>
    <message>
        <source>%1 must be true or false, not &apos;%2&apos;; using the default</source>
        <translation>%1 只能是 true 或 false，不能是“%2”；已改用默认值</translation>
    </message>
    <message>
        <source>%1 must be a whole number of minutes, 0 or more, not &apos;%2&apos;; using the default</source>
        <translation>%1 必须是 0 或更大的整数分钟数，不能是“%2”；已改用默认值</translation>
    </message>
    <message>
        <source>%1 = %2 is more than the longest wait, %3 minutes; using %3</source>
        <translation>%1 = %2 超过了最长等待时间 %3 分钟；已改用 %3</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;: comments start with &apos;;&apos;, not &apos;#&apos;</source>
        <translation>未知的键“%1”：注释以“;”开头，而不是“#”</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos; (did you mean &apos;%2&apos; under [General]?)</source>
        <translation>未知的键“%1”（是否应为 [General] 下的“%2”？）</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;</source>
        <translation>未知的键“%1”</translation>
    </message>
    <message>
        <source>%1 has a list of values; put the value in quotes</source>
        <translation>%1 的值被读成了列表；请把值放在引号中</translation>
    </message>
    <message>
        <source>the database location %1 is a folder, not a database file</source>
        <translation>数据库位置 %1 是一个文件夹，不是数据库文件</translation>
    </message>
    <message>
        <source>the database file %1 is read-only, so no result can be saved: let the students&apos; accounts write it (for a shared folder: chgrp to their group and chmod g+w, see the guide)</source>
        <translation>数据库文件 %1 是只读的，无法保存结果：请让学生的账户可以写入它（共享文件夹：用 chgrp 改为学生所在的组并 chmod g+w，见管理员指南）</translation>
    </message>
    <message>
        <source>the folder of the database location %1 does not exist</source>
        <translation>数据库位置 %1 所在的文件夹不存在</translation>
    </message>
    <message>
        <source>cannot create the database file in the folder %1: let the students&apos; accounts write there, or create the file once as described in the guide</source>
        <translation>无法在文件夹 %1 中创建数据库文件：请让学生的账户可以写入该文件夹，或按管理员指南先创建一次该文件</translation>
    </message>
    <message>
        <source> (named by the configuration file %1)</source>
        <translation>（由配置文件 %1 指定）</translation>
    </message>
    <message>
        <source>cannot create the data folder %1</source>
        <translation>无法创建数据文件夹 %1</translation>
    </message>
    <message>
        <source>the data folder %1 is not writable</source>
        <translation>数据文件夹 %1 不可写</translation>
    </message>
    <message>
        <source>database in the configuration file %1 must be an absolute path, not %2</source>
        <translation>配置文件 %1 中的 database 必须是绝对路径，不能是 %2</translation>
    </message>
    <message>
        <source>database in %1</source>
        <translation>%1 中的 database</translation>
    </message>
    <message>
        <source>beside the executable</source>
        <translation>程序所在的文件夹</translation>
    </message>
    <message>
        <source>the user&apos;s data folder</source>
        <translation>用户的数据文件夹</translation>
    </message>
    <message>
        <source>cannot read the configuration file %1</source>
        <translation>无法读取配置文件 %1</translation>
    </message>
    <message>
        <source>the configuration file %1 is larger than 1 MB and was not read</source>
        <translation>配置文件 %1 大于 1 MB，没有读取</translation>
    </message>
    <message>
        <source>the configuration file %1 cannot be parsed</source>
        <translation>配置文件 %1 格式有误，无法解析</translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) written to %1</source>
        <translation>
            <numerusform>已写出 %n 份报告到 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>veldantis: %1 (%n report(s) written before)</source>
        <translation>
            <numerusform>veldantis：%1（此前已写出 %n 份报告）</numerusform>
        </translation>
    </message>
    <message>
        <source>The configuration files have mistakes; the program uses the default for each setting named here. Please tell the teacher or the administrator (veldantis --check-config lists them):</source>
        <translation>配置文件有误，下列设置已改用默认值。请告诉老师或管理员（veldantis --check-config 可列出这些问题）：</translation>
    </message>
</context>
<context>
    <name>StoreText</name>
    <message>
        <source>（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该路径是一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上级路径不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法在该文件夹中创建文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序内置的题目或职业数据不完整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入新建的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开该文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本程序尚不能使用这种数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该路径是一个符号链接，但它指向的文件不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序运行期间，数据库文件被移走并换成了另一个文件；刚才的操作没有进行，再试一次将检查并使用新的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件是空的，不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏或不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏或不完整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不是本程序的数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少数据表“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”缺少字段“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目少于%1道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件来自更新版本的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的触发器“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件中含有本程序不会创建的视图“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的类型与本程序创建的不同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的字段“id”不是整数主键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”的类型、排序规则或约束与本程序创建的不同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的字段“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”含有本程序不会创建的索引“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1道题目是空的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码不能写在连接地址中，请使用 ~/.pgpass 或 PGPASSFILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接地址无法识别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接数据库服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器上还没有本程序的数据表，请管理员运行 veldantis --init-server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器上的数据表来自旧版本的程序，请管理员运行 veldantis --init-server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”的字段“%2”类型不对（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“用户”缺少按字节比较的用户名唯一索引</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”上有不属于本程序的触发器、规则或视图（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库的编码不是 UTF8（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>与数据库服务器的连接已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找用户时出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注册没有成功：无法保存新用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测评结果没有保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取职业列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取数据表“题目”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取数据表“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存记录失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取上次未完成的答案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案没有保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库文件 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：数据库尚未打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：找不到用户“%1”的记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目表中的题目不足%1道。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目表中的第%1道题目是空的。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开数据表失败：没有名为“%1”的数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表“%1”没有可写的字段“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有打开的数据表，无法添加记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有当前记录，字段“%1”没有写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：没有当前记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：无法取得新记录的编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：该记录已不在数据库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：数据库服务器拒绝了此操作（权限不足）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：与数据库服务器 %1 的连接已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试；一直这样时，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接数据库服务器 %1，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库拒绝了此操作（权限不足），请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库服务器还没有为本程序准备好，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库 %1，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用数据库文件 %1，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，请联系老师</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
