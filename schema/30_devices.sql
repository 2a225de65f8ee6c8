-- The devices at the counter and the receipt layout: one row each, replaced whole by their
-- settings screens. A row holding only its first column reads back as a usable setting.
CREATE TABLE Tb_PrinterDevice (
    Device_Kind   integer DEFAULT 0,
    Connect_Type  integer DEFAULT 0,
    Com_Port      varchar(10) DEFAULT '',
    Baud_Rate     varchar(10) DEFAULT '9600',
    Ip_Address    varchar(50) DEFAULT '',
    Lan_Port      varchar(10) DEFAULT '0',
    Lpt_Port      varchar(10) DEFAULT 'LPT1',
    Column_Size   integer DEFAULT 48
);

CREATE TABLE Tb_SafeBox (
    Hot_Key       varchar(10) DEFAULT '',
    SafeBox_Pwd   varchar(100) DEFAULT '',
    Auto_Open     integer DEFAULT 0
);

CREATE TABLE Tb_CardDevice (
    Device_Div    integer DEFAULT 2,
    HW_YN         integer DEFAULT 0,
    Connect_Type  integer DEFAULT 0,
    Com_Port      varchar(10) DEFAULT '',
    Baud_Rate     varchar(10) DEFAULT '9600',
    Ip_Address    varchar(50) DEFAULT '',
    Lan_Port      integer DEFAULT 0
);

CREATE TABLE Tb_PrintForm (
    Print_Count                integer DEFAULT 1,
    Store_Name                 varchar(100) DEFAULT '',
    Store_Name_Print           integer DEFAULT 0,
    Store_Tel_No               varchar(20) DEFAULT '',
    Store_Tel_No_Print         integer DEFAULT 0,
    Store_Address              varchar(200) DEFAULT '',
    Store_Address_Print        integer DEFAULT 0,
    Store_Owner_Name           varchar(50) DEFAULT '',
    Store_Owner_Name_Print     integer DEFAULT 0,
    Store_Busi_No              varchar(20) DEFAULT '',
    Store_Busi_No_Print        integer DEFAULT 0,
    Customer_Name_Print        integer DEFAULT 0,
    Customer_Name_Size         integer DEFAULT 0,
    Customer_Phone_No_Print    integer DEFAULT 0,
    Customer_Phone_No_Size     integer DEFAULT 0,
    Customer_Phone_Hidden      integer DEFAULT 0,
    Customer_Tel_No01_Print    integer DEFAULT 0,
    Customer_Tel_No01_Size     integer DEFAULT 0,
    Customer_Tel_No01_Hidden   integer DEFAULT 0,
    Customer_Tel_No02_Print    integer DEFAULT 0,
    Customer_Tel_No02_Size     integer DEFAULT 0,
    Customer_Tel_No02_Hidden   integer DEFAULT 0,
    Customer_Address_Print     integer DEFAULT 0,
    Customer_Address_Size      integer DEFAULT 0,
    Customer_Balance_Print     integer DEFAULT 0,
    Customer_Balance_Size      integer DEFAULT 0,
    Customer_Mileage_Print     integer DEFAULT 0,
    Customer_Mileage_Size      integer DEFAULT 0,
    Customer_Comment_Print     integer DEFAULT 0,
    Customer_Comment_Size      integer DEFAULT 0,
    Print_Type                 integer DEFAULT 0,
    Today_Out_Amt_Print        integer DEFAULT 0,
    Today_Out_Amt_Bold         integer DEFAULT 0,
    In_Amt_Print               integer DEFAULT 0,
    In_Amt_Bold                integer DEFAULT 0,
    Out_Amt_Print              integer DEFAULT 0,
    Out_Amt_Bold               integer DEFAULT 0,
    Total_Amt_Print            integer DEFAULT 0,
    Total_Amt_Bold             integer DEFAULT 0,
    Total_Good_Count_Print     integer DEFAULT 0,
    Total_Good_List_Print      integer DEFAULT 0,
    Bottom_Customer_Name_Print integer DEFAULT 0,
    Bottom_Customer_Name_Size  integer DEFAULT 0,
    RecvNo_Barcode_Print       integer DEFAULT 0,
    Bottom_Guide_Print         integer DEFAULT 0,
    Bottom_Guide_Text          varchar(2000) DEFAULT '',
    Stain_Remove_Agree_Print   integer DEFAULT 0,
    Stain_Remove_Agree_Text    varchar(1000) DEFAULT '',
    Shoes_Agree_Print          integer DEFAULT 0,
    Shoes_Agree_Text           varchar(1000) DEFAULT '',
    Remark_Print               integer DEFAULT 0,
    Release_Good_List_Print    integer DEFAULT 0
);
